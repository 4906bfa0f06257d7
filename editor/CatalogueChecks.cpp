/*
 * Collects the authoring slips of one scene as lines of text: families and their variants first,
 * then decorations, background, music, goals and finally languages. The helpers append to one
 * vector owned by FindCatalogueProblems, and a problem found does not stop the checks after it, so
 * a single run lists them together. Each message starts from a path such as "goals[1]" or a field
 * name that leads back to the place in the scene. The scene is only read; the disk is consulted
 * for picture, music and voice files and for the compiled message catalogues.
 */
#include "CatalogueChecks.h"

#include <set>

#include "catalogue/GameLanguage.h"
#include "platform/core/Paths.h"
#include "platform/text/MessageCatalog.h"
#include "session/SceneText.h"
#include "sound/VoiceClips.h"

namespace app::edit {
namespace {

// The index is always given, so a family without a buttonId can still be located: index 2 with id
// "cat" gives "paintItemDatas[2] (cat)", without one "paintItemDatas[2]".
std::string FamilyName(const PaintItemData& f, size_t i) {
    return "paintItemDatas[" + std::to_string(i) + "]" +
           (f.buttonId.empty() ? "" : " (" + f.buttonId + ")");
}

// Adds at most one line per reference. Emoji are told apart before the disk is asked, since their
// text is not a path below assets.
void CheckPicture(const SpriteRef& r, const std::string& where, const std::filesystem::path& assets,
                  std::vector<std::string>& out) {
    if (r.Empty()) {
        out.push_back(where + ": no picture");
    } else if (r.IsEmoji()) {
        if (r.Glyph().empty()) out.push_back(where + ": \"emoji:\" names no glyph");
    } else if (!std::filesystem::is_regular_file(assets / r.ref)) {
        out.push_back(where + ": picture file \"" + r.ref + "\" not found");
    }
}

// The match is exact, and a tag on a fixed decoration counts as much as one on a sticker variant.
bool Carried(const SceneData& scene, const std::string& tag) {
    for (const PaintItemData& f : scene.paintItemDatas)
        for (const SpriteData& v : f.spriteDatas)
            if (v.tag == tag) return true;
    for (const StaticSpriteData& d : scene.staticItems)
        if (d.tag == tag) return true;
    return false;
}

// A goal that names a tag no sticker or decoration carries can never be met.
void CheckGoals(const SceneData& scene, std::vector<std::string>& out) {
    // Only a task scene must have goals, but goals listed in a free scene still go through the
    // loop below.
    if (!scene.isFreedom && scene.goals.empty())
        out.push_back("goals: a task scene (not isFreedom) has no goals");
    for (size_t i = 0; i < scene.goals.size(); ++i) {
        const SceneGoal& g = scene.goals[i];
        const std::string where = "goals[" + std::to_string(i) + "]";
        // An empty tag means that side of the goal is unused and is skipped. If both tags are set
        // and neither is carried, the goal gets two lines.
        for (const std::string* tag : {&g.tag, &g.otherTag})
            if (!tag->empty() && !Carried(scene, *tag))
                out.push_back(where + ": no sticker or decoration is tagged \"" + *tag + "\"");
    }
}

// Empty text counts as blank too, because the search then also ends in npos.
bool Blank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// The scene's name and description as the screen shows them, translated in every shipped
// catalogue; the description of a task, spoken in every language.
void CheckLanguages(const SceneData& scene, const std::filesystem::path& assets,
                    const std::filesystem::path& locale, std::vector<std::string>& out) {
    // Looked up in this prepared form, not as the raw sceneDes. It must outlive the loop, as the
    // table below holds a reference to it.
    const std::string description = SceneDescriptionText(scene.sceneDes);
    for (const ShippedLanguage& language : ShippedLanguages()) {
        const std::string name = std::string(language.name) + " (" + language.catalog + ")";
        const std::filesystem::path file =
            locale / language.catalog / "LC_MESSAGES" / "bixpainter.mo";
        const std::optional<MessageCatalog> catalog = MessageCatalog::Load(file);
        if (!catalog) {
            // One line stands for the whole language; going on without a catalogue would have
            // nothing to look the texts up in.
            out.push_back("no " + name + " message catalogue " + file.string() +
                          " (the build compiles it from po/" + language.catalog + ".po)");
            continue;
        }
        // The text members are references, so the entries must name strings that outlive the
        // array, not temporaries. The name is never checked for a voice clip, the description only
        // in a task scene.
        const struct {
            const char* field;
            const std::string& text;
            bool spoken;
        } texts[] = {{"sceneName", scene.sceneName, false},
                     {"sceneDes", description, !scene.isFreedom}};
        for (const auto& t : texts) {
            // There is nothing to translate in a blank text, and in a gettext catalogue the empty
            // key belongs to the header entry.
            if (Blank(t.text)) continue;
            const std::string* shown = catalog->Find(t.text);
            if (!shown) {
                out.push_back(std::string(t.field) + " \"" + t.text + "\": no " + name +
                              " translation (add it to po/" + language.catalog + ".po)");
            } else if (t.spoken) {
                // The clip is found from the translated text, so a description without a
                // translation gets only the line about the translation.
                const std::filesystem::path clip = VoiceClipPath(*shown, language.code);
                if (!std::filesystem::is_regular_file(assets / clip))
                    out.push_back(std::string(t.field) + " \"" + t.text + "\": no " + name +
                                  " voice clip " + clip.generic_string() +
                                  " (assets/tools/make_voice.sh makes it)");
            }
        }
    }
}

}  // namespace

std::vector<std::string> FindCatalogueProblems(const SceneData& scene,
                                               const std::filesystem::path& assets,
                                               const std::filesystem::path& locale) {
    std::vector<std::string> out;
    for (size_t i = 0; i < scene.paintItemDatas.size(); ++i) {
        const PaintItemData& f = scene.paintItemDatas[i];
        const std::string name = FamilyName(f, i);
        if (Blank(f.buttonId)) out.push_back(name + ": no buttonId");
        if (f.spriteDatas.empty()) out.push_back(name + ": no variants");
        CheckPicture(f.buttonImage, name + ".buttonImage", assets, out);
        // Started anew for each family: a spriteId must be unique within its family, while two
        // families may share one.
        std::set<std::string> ids;
        for (size_t k = 0; k < f.spriteDatas.size(); ++k) {
            const SpriteData& v = f.spriteDatas[k];
            const std::string where = name + ".spriteDatas[" + std::to_string(k) + "]";
            if (v.spriteId.empty()) out.push_back(where + ": no spriteId");
            // The insertion fails when the id is already there, so ids a, b, a report only the
            // third variant. A second empty id is reported both as missing and as repeated.
            if (!ids.insert(v.spriteId).second)
                out.push_back(where + ": spriteId \"" + v.spriteId + "\" repeated");
            CheckPicture(v.sprite, where + ".sprite", assets, out);
        }
    }
    for (size_t i = 0; i < scene.staticItems.size(); ++i)
        CheckPicture(scene.staticItems[i].sprite, "staticItems[" + std::to_string(i) + "].sprite",
                     assets, out);
    // The background is optional, so an empty one is passed over here, whereas CheckPicture would
    // report it.
    if (!scene.background.Empty()) CheckPicture(scene.background, "background", assets, out);
    if (!scene.bgm.empty() && !std::filesystem::is_regular_file(assets / scene.bgm))
        out.push_back("bgm: music file \"" + scene.bgm + "\" not found");
    CheckGoals(scene, out);
    CheckLanguages(scene, assets, locale, out);
    return out;
}

std::filesystem::path AssetsFolderOf(const std::filesystem::path& file) {
    // Made absolute first, because a bare file name has no parent folders to climb.
    const std::filesystem::path abs = std::filesystem::absolute(file);
    // Climbs from the file's folder and stops at the nearest "Resources":
    // /w/assets/Resources/SceneData/a.json gives /w/assets. At the root no relative part is left,
    // which ends the loop.
    for (std::filesystem::path p = abs.parent_path(); p.has_relative_path(); p = p.parent_path())
        if (p.filename() == "Resources") return p.parent_path();
    return Paths::Assets();
}

}  // namespace app::edit
