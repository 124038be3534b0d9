/*
 * Calls the bench's createNewTextItem once and checks that the text manager is then working and
 * holds exactly one item, which awaits applying and is recorded as the selected one by its scene
 * path.
 */
#include "decorate/textTest.h"

#include <gtest/gtest.h>

#include "decorate/TextItemTestScene.h"
#include "support/RegisteredFields.h"

namespace zindelo {
namespace {

using testutil::TextItemSceneTest;

TEST_F(TextItemSceneTest, TheBenchSwitchesTheEditorOnAndAddsASelectedItem) {
  auto* bench = engine().scene().find("TextBench")->getComponent<textTest>();
  bench->createNewTextItem();
  EXPECT_EQ(testutil::registeredField(*manager, "isWork"), true);
  ASSERT_EQ(manager->textItems().size(), 1u);
  EXPECT_TRUE(manager->isNeedApply());
  EXPECT_EQ(testutil::registeredField(*manager, "m_SelectedItemObj"),
            manager->textItems()[0]->sceneObject().path());
}

}  // namespace
}  // namespace zindelo
