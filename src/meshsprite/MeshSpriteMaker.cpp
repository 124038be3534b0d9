/*
 * Loads sprite catalogues from JSON and carries the component's few operations. A loader
 * registered with the asset library finds one or two files for a name; each is read into three
 * local lists, rid of entries whose texture failed to load, and only then appended to the
 * catalogue. An entry is one index shared by flags, records and textures, so dropping one erases
 * at that index in each list. Problems are gathered as text across the files and returned together
 * as one failure.
 */
#include "meshsprite/MeshSpriteMaker.h"

#include "platform/core/AssetLibrary.h"
#include "platform/core/JsonDescription.h"
#include "platform/core/JsonFile.h"
#include "platform/core/ResourcePath.h"

namespace zindelo {

Json ValueTraits<std::vector<bool>>::write(const std::vector<bool>& v) {
  Json a = Json::array();
  for (bool flag : v) a.push_back(flag);
  return a;
}

void ValueTraits<std::vector<bool>>::read(const Json& j, std::vector<bool>& out,
                                          const ReadContext& c) {
  if (!j.is_array()) throw ValueError("expected an array, got " + describeJsonType(j));
  // Filled aside and moved into out at the end, so an element that throws leaves the caller's
  // flags as they were.
  std::vector<bool> values(j.size());
  for (std::size_t i = 0; i < j.size(); ++i) {
    bool flag = false;
    try {
      ValueTraits<bool>::read(j[i], flag, c);
    } catch (const ValueError& e) {
      // Puts the element's index before the reason. With the file and key that readCatalogueFile
      // adds, a bad third flag is reported as the file's path, then "s_itemFoldouts: [2]: " and
      // the reason.
      throw ValueError("[" + std::to_string(i) + "]: " + e.what());
    }
    values[i] = flag;
  }
  out = std::move(values);
}

ZINDELO_REGISTER(MeshSpriteMaker) {
  r.field("s_itemFoldouts", &MeshSpriteMaker::s_itemFoldouts)
      .field("s_items", &MeshSpriteMaker::s_items)
      .field("s_TexList", &MeshSpriteMaker::s_TexList)
      .operation("AddItem", &MeshSpriteMaker::AddItem);
}

void MeshSpriteMaker::AddItem() {
  s_items.push_back(std::make_shared<MeshSpriteData>());
  s_itemFoldouts.push_back(false);
  s_TexList.push_back(nullptr);
}

bool MeshSpriteMaker::CheckIfRelated(const MeshSpriteMaker* a, const MeshSpriteMaker* b) {
  if (!a || !b) return false;
  return a == b || a->References(b) || b->References(a);
}

bool MeshSpriteMaker::References(const MeshSpriteMaker* atlas) const {
  return atlas == this;
}

void MeshSpriteMaker::start() {
  s_itemFoldouts = {};
  s_items = {};
}

namespace {

const char* const kListKeys[] = {"s_itemFoldouts", "s_items", "s_TexList"};

// An entry whose texture is named but cannot be loaded (the library has reported it) is left out
// of all three lists, so the lists stay parallel and a built-in entry of that name keeps serving.
void dropEntriesWithoutTheirTexture(const Json& document, std::vector<bool>& foldouts,
                                    std::vector<std::shared_ptr<MeshSpriteData>>& items,
                                    std::vector<std::shared_ptr<Texture>>& textures) {
  // Without this key no texture was read, so there is nothing to match against.
  if (!document.contains("s_TexList")) return;
  const Json& named = document["s_TexList"];
  // Runs from the back so that an erase shifts only elements already checked. The JSON array is
  // not shortened, so i must still mean the same entry in both: with three textures and the middle
  // one dropped, index 0 still lines up with named[0].
  for (std::size_t i = textures.size(); i-- > 0;) {
    // A slot that is null in the JSON is deliberately empty and stays; only a null texture whose
    // JSON value is a name counts as failed.
    if (textures[i] || !named[i].is_string()) continue;
    textures.erase(textures.begin() + static_cast<std::ptrdiff_t>(i));
    // The file may give lists of different lengths, so the other two are erased only where they
    // reach this index.
    if (i < items.size()) items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
    if (i < foldouts.size()) foldouts.erase(foldouts.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// Appends one catalogue file's lists; false (with the reasons) when the file is bad.
bool readCatalogueFile(const std::filesystem::path& file, AssetLibrary& library,
                       MeshSpriteMaker& into, std::string& errors) {
  auto note = [&](const std::string& line) { errors += (errors.empty() ? "" : "\n") + line; };
  auto fail = [&](const std::string& where, const std::string& reason) {
    note(file.string() + ": " + (where.empty() ? "" : where + ": ") + reason);
  };
  auto parsed = JsonFile::read(file);
  if (!parsed) {
    note(parsed.error());  // already names the file
    return false;
  }
  const Json& document = *parsed;
  if (!document.is_object()) {
    fail("", "expected an object with the lists s_itemFoldouts, s_items and s_TexList");
    return false;
  }
  // Cleared instead of returning at once, so one pass reports each unknown key and each list that
  // cannot be read.
  bool ok = true;
  for (auto& [key, value] : document.items()) {
    bool known = false;
    for (const char* listKey : kListKeys) known = known || key == listKey;
    if (!known) {
      fail(key, "unknown key");
      ok = false;
    }
  }
  ReadContext context{nullptr, &library, true};
  std::vector<bool> foldouts;
  std::vector<std::shared_ptr<MeshSpriteData>> items;
  std::vector<std::shared_ptr<Texture>> textures;
  auto read = [&](const char* key, auto& list) {
    if (!document.contains(key)) return;
    try {
      // The parameter is deduced as a reference; decay_t strips it to the plain vector type that
      // ValueTraits is specialised for.
      ValueTraits<std::decay_t<decltype(list)>>::read(document[key], list, context);
    } catch (const ValueError& e) {
      fail(key, e.what());
      ok = false;
    }
  };
  read("s_itemFoldouts", foldouts);
  read("s_items", items);
  read("s_TexList", textures);
  // Must come before the appends below: a bad file then adds nothing to the catalogue, not even
  // its readable lists.
  if (!ok) return false;
  dropEntriesWithoutTheirTexture(document, foldouts, items, textures);
  into.itemFoldouts().insert(into.itemFoldouts().end(), foldouts.begin(), foldouts.end());
  into.items().insert(into.items().end(), items.begin(), items.end());
  into.textureList().insert(into.textureList().end(), textures.begin(), textures.end());
  return true;
}

// A catalogue named under "Resources/" combines the built-in file with the
// one the first --resources folder that has one supplies, in that order: as
// lookups take the last match, the operator's entries win over built-in ones
// of the same name, while the built-in first entry stays first.
const bool registered = [] {
  AssetLibrary::registerLoader<MeshSpriteMaker>([](AssetLibrary& library, const std::string& name)
                                                    -> Result<std::shared_ptr<MeshSpriteMaker>> {
    std::vector<std::filesystem::path> files;
    if (name.starts_with(AssetLibrary::kResourcesPrefix)) {
      std::string_view inRoot =
          std::string_view(name).substr(AssetLibrary::kResourcesPrefix.size());
      if (auto builtIn = ResourcePath::resolve(inRoot, {library.root() / "Resources"}, {".json"})) {
        files.push_back(*builtIn);
      }
    }
    // Names without the prefix are looked up only here. When this search leads back to the
    // built-in file, it is skipped, as reading it twice would add each of its entries twice.
    if (auto found = library.resolve(name, ".json");
        found && (files.empty() || *found != files.front())) {
      files.push_back(*found);
    }
    if (files.empty()) return Failure{"mesh sprite catalogue " + quotedName(name) + " not found"};
    auto catalogue = std::make_shared<MeshSpriteMaker>();
    catalogue->setName(name);
    std::string errors;
    bool ok = true;
    // The call stands left of && so that the second file is read even after the first has failed,
    // and the errors of both are reported.
    for (auto& file : files) ok = readCatalogueFile(file, library, *catalogue, errors) && ok;
    // One bad file fails the whole catalogue, even when the other was read without errors.
    if (!ok) return Failure{errors};
    return catalogue;
  });
  return true;
}();

}  // namespace

}  // namespace zindelo
