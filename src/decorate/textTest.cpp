/*
 * The one operation turns the editor on before asking it for an item, on every call, and does
 * nothing while the editor is unset.
 */
#include "decorate/textTest.h"

#include "decorate/TextManager.h"

namespace zindelo {

ZINDELO_REGISTER(textTest) {
  r.field("e_textmanager", &textTest::e_textmanager)
      .operation("createNewTextItem", &textTest::createNewTextItem);
}

void textTest::createNewTextItem() {
  if (!e_textmanager) return;
  e_textmanager->setWork(true);
  e_textmanager->CreateItem();
}

}  // namespace zindelo
