/*
 * Runs the bix-edit program as a child process on small scene files and checks its exit status,
 * its printed text and the files it leaves behind. A test builds a SceneData or raw text, writes
 * it into the fixture's temporary folder, calls Edit with a command line, then compares the result
 * with expected lines or with the file read back. The child gets its catalogues and assets through
 * environment variables, which belong to the whole test process, so they are set before Edit and
 * cleared afterwards. Two tests read the shipped scene files instead and depend on their number
 * and order.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "catalogue/SceneDataJson.h"
#include "sound/VoiceClips.h"

namespace app {
namespace {

namespace fs = std::filesystem;

struct EditRun {
    // The exit code, or -1 when the program did not exit by itself, for example when a signal
    // ended it.
    int status;
    std::string output;  // stdout and stderr together
};

// Gives a test its own folder and message catalogues, so that what it writes and translates does
// not depend on other tests or on the build's catalogues.
class BixEditTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The random suffix keeps test processes that run at the same time out of each other's
        // folders.
        dir_ =
            fs::temp_directory_path() / ("bix-edit-test-" + std::to_string(std::random_device{}()));
        // The folder has to exist before UseCatalogues, which writes its .po files straight into
        // it.
        fs::create_directories(dir_);
        // The fixtures' texts are translated in a catalogue folder of their own.
        UseCatalogues(
            {{"测试", "测试", "Test"},
             {"一段还没有声音的描述", "一段还没有声音的描述", "A description without a voice"}});
    }
    void TearDown() override {
        // The variable would otherwise outlive the test and point later children at a folder that
        // is removed on the next line.
        unsetenv("BIX_LOCALE_DIR");
        fs::remove_all(dir_);
    }

    // One text and its translations. Leaving out an entry is how a test makes a translation
    // missing in one language only.
    struct Message {
        std::string original, zh, en;  // an empty translation is left out
    };
    // Compiles a zh_CN and an en catalogue of `messages` with msgfmt, for bix-edit to read.
    void UseCatalogues(const std::vector<Message>& messages) {
        // The tree follows gettext's layout, locale/LANG/LC_MESSAGES/DOMAIN.mo, with "bixpainter"
        // as the domain. A second call in the same test replaces the catalogues of the first.
        const fs::path locale = dir_ / "locale";
        for (const char* lang : {"zh_CN", "en"}) {
            const fs::path folder = locale / lang / "LC_MESSAGES";
            fs::create_directories(folder);
            std::ofstream po(dir_ / (std::string(lang) + ".po"), std::ios::binary);
            // The entry with the empty msgid is the catalogue's header; its charset tells gettext
            // that the Chinese texts are UTF-8.
            po << "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n";
            for (const Message& m : messages) {
                const std::string& t = std::string(lang) == "en" ? m.en : m.zh;
                // The texts are written without escaping, so a message must not hold a double
                // quote, a backslash or a line break.
                if (!t.empty()) po << "\nmsgid \"" << m.original << "\"\nmsgstr \"" << t << "\"\n";
            }
            // Closing flushes the text to disk; msgfmt opens the file by name while this stream
            // object is still alive.
            po.close();
            const std::string command = std::string("'") + BIX_MSGFMT + "' -o '" +
                                        (folder / "bixpainter.mo").string() + "' '" +
                                        (dir_ / (std::string(lang) + ".po")).string() + "'";
            // ASSERT returns from this function only, not from the calling test, and it compiles
            // here because the function returns void.
            ASSERT_EQ(std::system(command.c_str()), 0) << command;
        }
        setenv("BIX_LOCALE_DIR", locale.c_str(), 1);
    }

    // Runs the program through the shell and returns once it has ended. The arguments are pasted
    // in as they are, so a path with spaces or shell characters needs quotes from the caller.
    EditRun Edit(const std::string& arguments) {
        const std::string command =
            std::string("'") + BIX_EDIT_PROGRAM + "' " + arguments + " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        EditRun r{-1, {}};
        // The pipe is read to its end before pclose, so a child with much output neither blocks on
        // a full pipe nor loses its reader.
        char buf[512];
        while (size_t n = fread(buf, 1, sizeof buf, pipe)) r.output.append(buf, n);
        // pclose gives a wait status, not the exit code: the code has to be taken out with
        // WEXITSTATUS, and only after a normal exit.
        const int raw = pclose(pipe);
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return r;
    }

    std::string Write(const std::string& name, const std::string& text) {
        const fs::path p = dir_ / name;
        // The unnamed stream is destroyed at the end of the statement, so the file is complete
        // before its path is returned. An existing file of that name is replaced.
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }
    // Writes the scene in the catalogue layout, so that check has no difference in layout to
    // mention.
    std::string WriteScene(const std::string& name, const SceneData& s) {
        return Write(name, FormatCatalogueJson(SceneDataToJson(s)));
    }
    // Binary mode keeps the bytes as they are, which the comparisons of files before and after a
    // command need.
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The line break at the end of the text adds no empty last line: "a\nb\n" gives two lines.
    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> out;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }

    fs::path dir_;
};

// A task scene with one family per id, repeated and blank ids included. The goal's tag "Tree" is
// also the sticker's tag and there is no description, so a test breaks just the one rule it is
// about.
SceneData Families(std::initializer_list<const char*> ids) {
    SceneData s{.sceneName = "测试"};
    s.goals = {SceneGoal{.tag = "Tree"}};
    for (const char* id : ids)
        s.paintItemDatas.push_back({.buttonId = id,
                                    .buttonImage = {"emoji:🌳"},
                                    .paintItemImage = {{"emoji:🌳"}},
                                    .spriteDatas = {{"🌳", {"emoji:🌳"}, "Tree", false}}});
    return s;
}

TEST_F(BixEditTest, CheckPassesOnEveryShippedCatalogueFile) {
    unsetenv("BIX_LOCALE_DIR");  // the build's catalogues
    std::string files;
    int count = 0;
    for (const auto& e : fs::directory_iterator(BIX_SCENE_DATA_DIR))
        if (e.path().extension() == ".json") {
            files += " '" + e.path().string() + "'";
            ++count;
        }
    // Guards against a wrong or empty folder, where the command would run with too few files and
    // prove little.
    ASSERT_GE(count, 5);
    const EditRun r = Edit("check" + files);
    EXPECT_EQ(r.status, 0) << r.output;
    // One line per file also rules out extra remarks, such as one on a differing layout, that
    // would leave the status at 0.
    EXPECT_EQ(Lines(r.output).size(), static_cast<size_t>(count)) << r.output;
}

TEST_F(BixEditTest, ListWithoutAFileShowsEveryShippedSceneInCatalogueOrder) {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(BIX_SCENE_DATA_DIR))
        if (e.path().extension() == ".json") files.push_back(e.path());
    // directory_iterator promises no order, while the expected line numbers below follow the
    // sorted paths.
    std::sort(files.begin(), files.end());
    // Two steps up from the scene folder is the assets folder: X/Resources/SceneData gives X.
    setenv("BIX_ASSETS_DIR", fs::path(BIX_SCENE_DATA_DIR).parent_path().parent_path().c_str(), 1);
    const EditRun r = Edit("list");
    unsetenv("BIX_ASSETS_DIR");
    EXPECT_EQ(r.status, 0) << r.output;
    const std::vector<std::string> lines = Lines(r.output);
    ASSERT_EQ(lines.size(), files.size()) << r.output;
    for (size_t i = 0; i < files.size(); ++i) {
        const std::string file = files[i].filename().string();
        // rfind with position 0 matches only at the start of the line, so this checks the prefix:
        // index, file name, space.
        EXPECT_EQ(lines[i].rfind(std::to_string(i) + " " + file + " ", 0), 0u) << lines[i];
    }
    // Positions 5 and 4 count from 0 in the sorted files. Adding a shipped scene that sorts before
    // them, or editing these two, means changing the expectations here.
    EXPECT_NE(lines[5].find("海边 (task, 3 goals): 6 families, 17 variants"), std::string::npos)
        << lines[5];
    EXPECT_NE(lines[4].find("(free, 0 goals)"), std::string::npos) << lines[4];
}

TEST_F(BixEditTest, CheckPrintsEachRepeatedIdAndChangesNothing) {
    const std::string file = WriteScene("dup.json", Families({"a", "b", "a", "a"}));
    const std::string before = Read(file);
    const EditRun r = Edit("check " + file);
    EXPECT_EQ(r.status, 1);
    // The first "a" is not reported, each later one is: three of them give two equal lines.
    EXPECT_EQ(Lines(r.output),
              (std::vector<std::string>{file + ": buttonId 重复:a", file + ": buttonId 重复:a"}));
    EXPECT_EQ(Read(file), before);
}

TEST_F(BixEditTest, CheckFailsATaskWithoutGoalsOrVoiceAndAGoalNoStickerCanMeet) {
    SceneData task = Families({"a"});
    task.goals.clear();
    SceneData unmet = Families({"a"});
    // The region exists, so the goal fails only because the sole sticker is tagged "Tree" and not
    // "Crab".
    unmet.regions["sand"] = {RegionShape{{{0, 0}, {1, 0}, {1, 1}}}};
    unmet.goals = {SceneGoal{.kind = SceneGoal::Kind::Inside, .tag = "Crab", .region = "sand"}};
    SceneData unspoken = Families({"a"});
    // SetUp translates this text into both languages, so only the two voice clips are missing.
    unspoken.sceneDes = "一段还没有声音的描述";
    SceneData free = Families({"a"});
    free.isFreedom = true;
    free.goals.clear();
    free.sceneDes = unspoken.sceneDes;  // a free scene shows no card
    const std::string taskFile = WriteScene("task.json", task);
    const std::string unmetFile = WriteScene("unmet.json", unmet);
    const std::string unspokenFile = WriteScene("unspoken.json", unspoken);
    const std::string freeFile = WriteScene("free.json", free);
    EditRun r = Edit("check " + taskFile + " " + unmetFile + " " + unspokenFile);
    EXPECT_EQ(r.status, 1);
    // The problems come in the order of the arguments. A clip is named by the key of the
    // translated text, so the English line uses the key of the English sentence, not of the
    // Chinese original.
    EXPECT_EQ(
        Lines(r.output),
        (std::vector<std::string>{
            taskFile + ": goals: a task scene (not isFreedom) has no goals",
            unmetFile + ": goals[0]: no sticker or decoration is tagged \"Crab\"",
            unspokenFile +
                ": sceneDes \"一段还没有声音的描述\": no Chinese (zh_CN) voice clip voice/zh/" +
                VoiceKey(unspoken.sceneDes) + ".ogg (assets/tools/make_voice.sh makes it)",
            unspokenFile +
                ": sceneDes \"一段还没有声音的描述\": no English (en) voice clip voice/en/" +
                VoiceKey("A description without a voice") +
                ".ogg (assets/tools/make_voice.sh makes it)"}));
    EXPECT_EQ(Edit("check " + freeFile).status, 0);
}

// Scene files in an assets folder of their own, with the Chinese clips of their descriptions:
// a text without a translation, or a translation without its clip, fails in either language.
TEST_F(BixEditTest, CheckFailsATextWithoutATranslationOrAClipInEitherLanguage) {
    // Replaces the catalogues of SetUp. The gaps are deliberate: one text lacks both translations
    // and one lacks only the English.
    UseCatalogues({{"测试", "测试", "Test"},
                   {"无名", "", ""},
                   {"只有中文", "只有中文", ""},
                   {"英文没有声音", "英文没有声音", "No English voice"},
                   {"都有", "都有", "Everything"}});
    const fs::path scenes = dir_ / "Resources" / "SceneData";
    fs::create_directories(scenes);
    const struct {
        const char *file, *name, *des;
        std::vector<std::string> problems;  // after the file's name
    } cases[] = {
        {"unnamed.json",
         "无名",
         "都有",
         {"sceneName \"无名\": no Chinese (zh_CN) translation (add it to po/zh_CN.po)",
          "sceneName \"无名\": no English (en) translation (add it to po/en.po)"}},
        {"untranslated.json",
         "测试",
         "只有中文",
         {"sceneDes \"只有中文\": no English (en) translation (add it to po/en.po)"}},
        {"unspoken.json",
         "测试",
         "英文没有声音",
         {"sceneDes \"英文没有声音\": no English (en) voice clip voice/en/" +
          VoiceKey("No English voice") + ".ogg (assets/tools/make_voice.sh makes it)"}},
        {"complete.json", "测试", "都有", {}},
    };
    fs::create_directories(dir_ / "voice" / "zh");
    fs::create_directories(dir_ / "voice" / "en");
    // An empty file is enough to count as a clip here. "No English voice" gets none, which is the
    // problem unspoken.json expects.
    std::ofstream(dir_ / "voice" / "en" / (VoiceKey("Everything") + ".ogg"));
    for (const auto& c : cases) {
        SceneData scene = Families({"a"});
        scene.sceneName = c.name;
        scene.sceneDes = c.des;
        // The Chinese translation equals the original in the descriptions used, so the key of
        // c.des names the Chinese clip, and a missing Chinese clip is never among the problems.
        std::ofstream(dir_ / "voice" / "zh" / (VoiceKey(c.des) + ".ogg"));
        const std::string file = (scenes / c.file).string();
        std::ofstream(file, std::ios::binary) << FormatCatalogueJson(SceneDataToJson(scene));
        const EditRun r = Edit("check '" + file + "'");
        std::vector<std::string> expected;
        for (const std::string& p : c.problems) expected.push_back(file + ": " + p);
        if (expected.empty()) {
            EXPECT_EQ(r.status, 0) << r.output;
        } else {
            EXPECT_EQ(r.status, 1) << c.file;
            // The whole list is compared, so a missing translation must be reported alone, without
            // a second line about the clip it would need.
            EXPECT_EQ(Lines(r.output), expected);
        }
    }
}

TEST_F(BixEditTest, SetIdsTouchesOnlyTheLinesOfBlankIds) {
    // The third id is only spaces and counts as blank like the empty one, hence the 2 below.
    const std::string file = WriteScene("ids.json", Families({"keep", "", "  "}));
    const std::vector<std::string> before = Lines(Read(file));
    EditRun r = Edit("set-ids " + file);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.output, file + ": set-ids: 2 families given an id\n");
    const std::vector<std::string> after = Lines(Read(file));
    // An equal number of lines is needed before the loop compares the two by index.
    ASSERT_EQ(after.size(), before.size());
    int changed = 0;
    for (size_t i = 0; i < after.size(); ++i)
        if (after[i] != before[i]) {
            ++changed;
            EXPECT_NE(after[i].find("\"buttonId\": \""), std::string::npos) << after[i];
        }
    EXPECT_EQ(changed, 2);
    // A second run finds no blank id left, so ids already given stay as they are.
    r = Edit("set-ids " + file);
    EXPECT_EQ(r.output, file + ": set-ids: 0 families given an id (unchanged)\n");
}

TEST_F(BixEditTest, RandomIdAndSetSpriteDatasWorkOnOneFamily) {
    SceneData s = Families({"a", "b"});
    s.paintItemDatas[1].paintItemImage = {{"emoji:🐕"}, {"emoji:🐇"}};
    s.paintItemDatas[1].spriteDatas[0].isAnimal = true;
    const std::string file = WriteScene("one.json", s);
    EXPECT_EQ(Edit("random-id " + file + " b").status, 0);
    // The family is named by its index this time, because random-id has just replaced the id "b".
    EXPECT_EQ(Edit("set-sprite-datas " + file + " 1").status, 0);
    const SceneData after = SceneDataFromJson(OrderedJson::parse(Read(file)), file);
    EXPECT_EQ(after.paintItemDatas[0], s.paintItemDatas[0]);
    EXPECT_EQ(after.paintItemDatas[1].buttonId.size(), 32u);
    ASSERT_EQ(after.paintItemDatas[1].spriteDatas.size(), 2u);
    // Name and picture come from the first paint image, while the tag and isAnimal stay from the
    // old entry at that position. The second image had no old entry, so it gets an empty tag and
    // false.
    EXPECT_EQ(after.paintItemDatas[1].spriteDatas[0], (SpriteData{"🐕", {"emoji:🐕"}, "Tree", true}));
    EXPECT_EQ(after.paintItemDatas[1].spriteDatas[1], (SpriteData{"🐇", {"emoji:🐇"}, "", false}));
    // "7" is neither an id nor a valid index in a file of two families.
    const EditRun missing = Edit("random-id " + file + " 7");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.output.find("no family \"7\""), std::string::npos) << missing.output;
}

TEST_F(BixEditTest, FormatAndSetPaintItemImageRewriteInTheCatalogueLayout) {
    SceneData s = Families({"a"});
    s.paintItemDatas[0].paintItemImage.clear();
    // The same record written with another indent: check names the difference, format mends it.
    const std::string file = Write("loose.json", SceneDataToJson(s).dump(4));
    EditRun r = Edit("check " + file);
    // A differing layout is only a remark: the status stays 0.
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.output.find("layout differs"), std::string::npos) << r.output;
    EXPECT_EQ(Edit("format " + file).status, 0);
    EXPECT_EQ(Read(file), FormatCatalogueJson(SceneDataToJson(s)));
    EXPECT_EQ(Edit("set-paint-item-image " + file).output,
              file + ": set-paint-item-image for 1 families\n");
    // The cleared list is filled with the family's tree picture; the record is changed the same
    // way here, so the byte comparison shows that nothing else moved.
    s.paintItemDatas[0].paintItemImage = {{"emoji:🌳"}};
    EXPECT_EQ(Read(file), FormatCatalogueJson(SceneDataToJson(s)));
    r = Edit("check " + file);
    EXPECT_EQ(r.output, file + ": ok, 1 families, 0 decorations\n");
}

TEST_F(BixEditTest, MalformedFilesNameTheFileAndThePlace) {
    // The first text is broken JSON, placed by line: "tru" stands on the third. The second is
    // valid JSON with a value of the wrong type, placed by its path in the record.
    const struct {
        const char* text;
        const char* place;
    } cases[] = {
        {"{\n  \"sceneName\": \"x\",\n  \"isFreedom\": tru\n}\n", ": line 3, column"},
        {"{\"paintItemDatas\": [{\"spriteDatas\": [{\"isAnimal\": \"yes\"}]}]}",
         ": paintItemDatas[0].spriteDatas[0].isAnimal: expected true or false"},
    };
    for (const auto& c : cases) {
        const std::string file = Write("bad.json", c.text);
        // One command that only reads and one that writes: both must fail with status 1 and leave
        // the bytes alone.
        for (const char* command : {"check ", "set-ids "}) {
            const EditRun r = Edit(command + file);
            EXPECT_EQ(r.status, 1) << command;
            EXPECT_NE(r.output.find("bix-edit: " + file + c.place), std::string::npos) << r.output;
            EXPECT_EQ(Read(file), c.text);
        }
    }
}

TEST_F(BixEditTest, UnknownCommandsAndMissingFilesAreUsageErrors) {
    // Status 2 means the command line itself was not understood; a known command that fails on its
    // file gives 1, as below.
    EXPECT_EQ(Edit("frobnicate x.json").status, 2);
    EXPECT_EQ(Edit("").status, 2);
    const EditRun r = Edit("check " + (dir_ / "absent.json").string());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("absent.json: cannot be read"), std::string::npos) << r.output;
}

TEST_F(BixEditTest, VersionAndEachCommandsHelpGoToStandardOutput) {
    const EditRun version = Edit("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output, std::string("bix-edit ") + BIX_VERSION + "\n");
    for (const char* help : {"--help", "-h"}) {
        // The file after --help is not touched: the help is all that runs.
        const std::string file = Write("keep.json", "not json");
        const EditRun r = Edit(std::string("random-id ") + help + " " + file);
        EXPECT_EQ(r.status, 0) << r.output;
        // at(0) throws when there is no output, which fails the test instead of reading past the
        // end.
        EXPECT_EQ(Lines(r.output).at(0), "usage: bix-edit random-id FILE FAMILY") << r.output;
        EXPECT_EQ(Read(file), "not json");
    }
}

}  // namespace
}  // namespace app
