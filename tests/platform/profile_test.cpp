/*
 * Pins down how Profile reads and writes an INI file and where its default path lies. Read tests
 * put literal text into a file in a scratch folder and ask for single values; write tests compare
 * the whole file afterwards, so comments, spacing and line ends count as much as the value.
 * Further tests cover refused and failed writes, a symbolic link, the desktop font taken from
 * win.ini and the environment variables behind the default path. The table tests reuse one file
 * path, so each row replaces the contents left by the row before.
 */
#include "platform/profile.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "platform/paths.h"
#include "test_support.h"

namespace platform {
namespace {

using test::readFile;
using test::writeFile;

// GoogleTest builds a new fixture object for each test, so tests do not see each other's files. No
// settings file exists until withFile or a write makes one.
class ProfileTest : public ::testing::Test {
  protected:
    std::string path() const { return m_folder.file("vireve.ini"); }
    // The text is on disk before the Profile is made, so the result holds whether a profile reads
    // its file at once or at each request.
    Profile withFile(const std::string& text) {
        writeFile(path(), text);
        return Profile(path());
    }
    test::TempFolder m_folder;
};

struct ReadCase {
    const char* name;
    const char* file;
    const char* key;
    // Stands in for a missing key or file. A key that is present with nothing after the equals
    // sign gives "" instead.
    const char* defaultValue;
    // Size in characters including room for a terminator, so at most buffer - 1 characters come
    // back: 10 turns "yes please" into "yes pleas", and both 1 and 0 give "".
    std::size_t buffer;
    const char* expected;
};

TEST_F(ProfileTest, ReadsTextTheWayTheProfileFunctionsDo) {
    // A lookup stays in the first section of the right name: B stands in the second [VIREVE], so
    // its default "none" comes back. Cuts count characters and not bytes: a buffer of 5 leaves "Ça
    // é" of "Ça été", four characters in six UTF-8 bytes. Bytes that do not form UTF-8 are
    // expected to be read as Windows-1252, so \xE0 becomes "à", and the cut is then made on the
    // converted text.
    const ReadCase cases[] = {
        {"plain", "[VIREVE]\nOptDefDB=/home/a/jokes.dbf\n", "OptDefDB", "", 295,
         "/home/a/jokes.dbf"},
        {"section and key in any case", "[vireve]\noptdefdb=x\n", "OPTDEFDB", "", 295, "x"},
        {"value and key trimmed", "[ VIREVE ]\n  Type3 \t=  Pun  \t\n", "Type3", "", 256, "Pun"},
        {"inner blanks kept", "[VIREVE]\nType0=Knock  Knock\n", "Type0", "", 256, "Knock  Knock"},
        {"CR LF line ends", "[VIREVE]\r\nType0=Limerick\r\nType1=Pun\r\n", "Type0", "", 256,
         "Limerick"},
        {"quotes removed", "[VIREVE]\nType0=\" spaced \"\n", "Type0", "", 256, " spaced "},
        {"unmatched quote kept", "[VIREVE]\nType0=\"open\n", "Type0", "", 256, "\"open"},
        {"equals sign in value", "[VIREVE]\nOptDefDB=a=b\n", "OptDefDB", "", 295, "a=b"},
        {"empty value is not the default", "[VIREVE]\nOptGenRand=\n", "OptGenRand", "0", 10, ""},
        {"missing key", "[VIREVE]\nA=1\n", "OptGenRand", "0", 10, "0"},
        {"key of another section", "[Other]\nOptGenRand=1\n[VIREVE]\n", "OptGenRand", "0", 10, "0"},
        {"key before any section", "OptGenRand=1\n[VIREVE]\n", "OptGenRand", "0", 10, "0"},
        {"line without equals sign", "[VIREVE]\nOptGenRand\n", "OptGenRand", "0", 10, "0"},
        {"comment is no key", "[VIREVE]\n;OptGenRand=1\n", ";OptGenRand", "0", 10, "0"},
        {"first of two keys", "[VIREVE]\nSort=110\nSort=111\n", "Sort", "", 10, "110"},
        {"first of two sections", "[VIREVE]\nA=1\n[VIREVE]\nA=2\nB=3\n", "B", "none", 10, "none"},
        {"byte order mark", "\xEF\xBB\xBF[VIREVE]\nA=1\n", "A", "", 10, "1"},
        {"value cut to buffer less one", "[VIREVE]\nOptGenRand=yes please\n", "OptGenRand", "0", 10,
         "yes pleas"},
        {"default cut too", "", "OptAutoRand", "1234567890123", 10, "123456789"},
        {"trailing blanks of default dropped", "", "Type0", "Undefined  ", 256, "Undefined"},
        {"buffer of one", "[VIREVE]\nA=abc\n", "A", "", 1, ""},
        {"buffer of none", "[VIREVE]\nA=abc\n", "A", "def", 0, ""},
        {"cut counts characters", "[VIREVE]\nType0=Ça été\n", "Type0", "", 5, "Ça é"},
        {"Windows-1252 value from Windows",
         "[VIREVE]\nType3=Blagues \xE0 la fran\xE7"
         "aise\n",
         "Type3", "", 256, "Blagues à la française"},
        {"Windows-1252 cut by characters", "[VIREVE]\nType3=\xC7\xE0 \x80\n", "Type3", "", 3, "Çà"},
        {"bare CR line ends", "[VIREVE]\rType0=Limerick\rType1=Pun\r", "Type1", "", 256, "Pun"},
    };
    for (const ReadCase& c : cases) {
        Profile profile = withFile(c.file);
        EXPECT_EQ(profile.getString(c.key, c.defaultValue, c.buffer), c.expected) << c.name;
    }
}

TEST_F(ProfileTest, MissingFileGivesDefaultsAndIsNotCreated) {
    // The folder is missing as well as the file, so reading has to cope with both and must create
    // neither.
    Profile profile(m_folder.file("absent/vireve.ini"));
    EXPECT_EQ(profile.getString("OptDefDB", "", 295), "");
    EXPECT_EQ(profile.getInt("APPLEFT", 10), 10);
    EXPECT_FALSE(std::filesystem::exists(profile.filePath()));
}

struct IntCase {
    const char* value;
    int expected;
};

// A number is an optional sign with digits directly after it, and reading stops at the first other
// character: "12abc" gives 12, "1e3" gives 1, "0x10" gives 0, and "- 5" gives 0 because a blank
// follows the sign. Values outside int are held at its limits and do not wrap, so 99999999999
// gives INT_MAX. Quotes come off first, as they do for text.
TEST_F(ProfileTest, ReadsIntegersBySignAndLeadingDigits) {
    const IntCase cases[] = {
        {"60", 60},
        {"  72", 72},
        {"+7", 7},
        {"-3", -3},
        {"12abc", 12},
        {"abc", 0},
        {"0x10", 0},
        {"- 5", 0},
        {"\"45\"", 45},
        {"00", 0},
        {"1e3", 1},
        {"2147483647", INT_MAX},
        {"99999999999", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-99999999999", INT_MIN},
    };
    // The default is 60, so the 0 expected for "abc" shows that text without digits counts as a
    // value of zero and not as a missing one.
    for (const IntCase& c : cases) {
        Profile profile = withFile(std::string("[VIREVE]\nLineLen=") + c.value + "\n");
        EXPECT_EQ(profile.getInt("LineLen", 60), c.expected) << c.value;
    }
    // Here numbers and text differ: an empty value gives the default from getInt, while getString
    // returns it as "".
    EXPECT_EQ(withFile("[VIREVE]\nLineLen=\n").getInt("LineLen", 60), 60) << "empty value";
    EXPECT_EQ(withFile("[VIREVE]\n").getInt("LineLen", 60), 60) << "missing key";
}

TEST_F(ProfileTest, FirstWriteCreatesFolderFileAndSection) {
    // Neither config nor jestwell exists yet, so the first write has to create two levels of
    // folders.
    Profile profile(m_folder.file("config/jestwell/vireve.ini"));
    ASSERT_TRUE(profile.writeInt("APPLEFT", -20));
    ASSERT_TRUE(profile.writeString("OptDefDB", "/data/jokes.dbf"));
    // The second write adds its key after the first and must not start another section.
    EXPECT_EQ(readFile(profile.filePath()), "[VIREVE]\nAPPLEFT=-20\nOptDefDB=/data/jokes.dbf\n");
    // The key was written in capitals; the lookup ignores case.
    EXPECT_EQ(profile.getInt("appleft", 10), -20);
}

struct WriteCase {
    const char* name;
    const char* before;
    const char* key;
    const char* value;
    // The whole file as it must be after the write, including the lines that were not touched.
    const char* after;
};

// A replaced value keeps the key's spelling and the blanks around the equals sign but loses the
// blanks after it: "linelen = 60 " becomes "linelen = 72". A new key goes behind the last key of
// its section, ahead of blank lines and comments that lead to the next header. In a section
// without keys it goes behind a comment standing directly under the header. New lines take the
// line end the file already uses, and a last line without one is ended first.
TEST_F(ProfileTest, WritesInPlaceAndKeepsEveryOtherLine) {
    const WriteCase cases[] = {
        {"replace keeps key spelling and layout",
         "; my settings\n[Vireve]\nlinelen = 60 \nSort=109\n", "LineLen", "72",
         "; my settings\n[Vireve]\nlinelen = 72\nSort=109\n"},
        {"new key at end of its section, before the next", "[VIREVE]\nSort=109\n\n[Other]\nx=1\n",
         "LineLen", "60", "[VIREVE]\nSort=109\nLineLen=60\n\n[Other]\nx=1\n"},
        {"new key in an empty section", "[VIREVE]\n[Other]\n", "Sort", "110",
         "[VIREVE]\nSort=110\n[Other]\n"},
        {"comment on the next section stays with it",
         "[VIREVE]\nSort=109\n; window of the other tool\n[Other]\n", "LineLen", "60",
         "[VIREVE]\nSort=109\nLineLen=60\n; window of the other tool\n[Other]\n"},
        {"comment under the header stays above", "[VIREVE]\n; Jestwell\n\n; next\n[Other]\n",
         "Sort", "110", "[VIREVE]\n; Jestwell\nSort=110\n\n; next\n[Other]\n"},
        {"new section after the others", "[Other]\nx=1\n", "Sort", "110",
         "[Other]\nx=1\n\n[VIREVE]\nSort=110\n"},
        {"file without final line end", "[VIREVE]\nSort=109", "LineLen", "60",
         "[VIREVE]\nSort=109\nLineLen=60\n"},
        {"CR LF kept and used for new lines", "[VIREVE]\r\nSort=109\r\n", "LineLen", "60",
         "[VIREVE]\r\nSort=109\r\nLineLen=60\r\n"},
        {"only the first of two keys", "[VIREVE]\nSort=109\nSort=111\n", "Sort", "110",
         "[VIREVE]\nSort=110\nSort=111\n"},
        {"key without value gets one", "[VIREVE]\nSort=109\nbare\n", "Type0", "Pun",
         "[VIREVE]\nSort=109\nbare\nType0=Pun\n"},
        {"empty value is a value", "[VIREVE]\nOptDefDB=/a.dbf\n", "OptDefDB", "",
         "[VIREVE]\nOptDefDB=\n"},
    };
    for (const WriteCase& c : cases) {
        Profile profile = withFile(c.before);
        // Fatal, since comparing the file says nothing once the write itself was refused.
        ASSERT_TRUE(profile.writeString(c.key, c.value)) << c.name;
        EXPECT_EQ(readFile(path()), c.after) << c.name;
    }
}

TEST_F(ProfileTest, LivesInAFolderOfAnyName) {
    // The user's name is in the path, and it may be "José".
    // Joined by hand: the scratch folder's own joining takes names in the
    // system's code page.
    Profile profile(m_folder.path() + kPathSeparator + "Jos\xC3\xA9" + kPathSeparator +
                    "vireve.ini");
    // The folder does not exist yet, so this write has to create it under its UTF-8 name.
    ASSERT_TRUE(profile.writeString("Type0", "Caf\xC3\xA9"));
    EXPECT_EQ(profile.getString("Type0", "", 256), "Caf\xC3\xA9");
#ifdef _WIN32
    // Spelled in wide characters, apart from the profile's own conversion, so a folder created
    // under a misread name is not found here.
    const std::filesystem::path folder = std::filesystem::path(m_folder.path()) / L"Jos\u00e9";
#else
    const std::filesystem::path folder = m_folder.path() + "/Jos\xC3\xA9";
#endif
    EXPECT_TRUE(std::filesystem::exists(folder / "vireve.ini"));
    // A write leaves its lock file beside the settings, and that name has to pass through the same
    // conversion as the settings path.
    EXPECT_TRUE(std::filesystem::exists(folder / "vireve.ini.lock"));
}

TEST_F(ProfileTest, WritesSeveralKeysAtOnceOrNone) {
    Profile profile = withFile("[VIREVE]\nAPPTOP=10\n");
    // Pairs are applied in order and a later one wins: APPTOP goes from 10 over 20 to 40 and keeps
    // its line, while APPLEFT is new and is added below it.
    ASSERT_TRUE(profile.writeStrings({{"APPTOP", "20"}, {"APPLEFT", "30"}, {"APPTOP", "40"}}));
    EXPECT_EQ(readFile(path()), "[VIREVE]\nAPPTOP=40\nAPPLEFT=30\n");
    // The first pair alone would be accepted. The line break in the second must stop the whole
    // batch, so APPTOP stays 40 and does not become 50.
    EXPECT_FALSE(profile.writeStrings({{"APPTOP", "50"}, {"APPLEFT", "bad\nline"}}));
    EXPECT_EQ(readFile(path()), "[VIREVE]\nAPPTOP=40\nAPPLEFT=30\n");
}

TEST_F(ProfileTest, RefusesKeysAndValuesThatWouldBreakTheFile) {
    const std::string before = "[VIREVE]\nSort=109\n";
    Profile profile = withFile(before);
    // Written as it stands, this value would end its own line and add a section header and a
    // LineLen setting that nobody asked for.
    EXPECT_FALSE(profile.writeString("OptDefDB", "/tmp/x\n[VIREVE]\nLineLen=1"));
    EXPECT_FALSE(profile.writeString("OptDefDB", "a\rb"));
    // The explicit length of 3 keeps the zero byte inside the string; a plain literal would end at
    // it and pass just "a".
    EXPECT_FALSE(profile.writeString("OptDefDB", std::string("a\0b", 3)));
    // Each of these keys would be read back as something else: "Line=Len" as the key Line,
    // "[Other]" as a header, ";x" as a comment, and the blanks as no key once trimmed.
    EXPECT_FALSE(profile.writeString("Line=Len", "1"));
    EXPECT_FALSE(profile.writeString("[Other]", "1"));
    EXPECT_FALSE(profile.writeString(";x", "1"));
    EXPECT_FALSE(profile.writeString("  ", "1"));
    EXPECT_EQ(readFile(path()), before);
}

#if !defined(_WIN32)
// Windows replaces no file that a reader holds open: there the write waits
// for the reader (FileReplacement.WaitsForAReaderThatHoldsTheFileOpen).
TEST_F(ProfileTest, ReplacesTheFileRatherThanRewritingIt) {
    // A reader that opened the old file keeps reading the old contents whole.
    Profile profile = withFile("[VIREVE]\nSort=109\n");
    // Opened before the write and held open across it, so the stream stays tied to the old file
    // even after the path leads to a new one.
    std::ifstream reader(path(), std::ios::binary);
    ASSERT_TRUE(profile.writeString("Sort", "111"));
    // Nothing has been read from the stream until now. Had the write changed the file in place,
    // Sort=111 would show up here.
    std::string old((std::istreambuf_iterator<char>(reader)), std::istreambuf_iterator<char>());
    EXPECT_EQ(old, "[VIREVE]\nSort=109\n");
    EXPECT_EQ(readFile(path()), "[VIREVE]\nSort=111\n");
}
#endif

TEST_F(ProfileTest, WritesThroughASymbolicLinkToItsTarget) {
    const std::string target = m_folder.file("dotfiles-vireve.ini");
    writeFile(target, "[VIREVE]\nSort=109\n");
    std::error_code error;
    std::filesystem::create_symlink(target, path(), error);
#ifdef _WIN32
    // Windows may refuse links to an ordinary user, so there a failure skips the test; elsewhere
    // the assertion below makes it an error.
    if (error) GTEST_SKIP() << "no symbolic links here: " << error.message();
#endif
    ASSERT_FALSE(error) << error.message();
    ASSERT_TRUE(Profile(path()).writeString("Sort", "110"));
    // Moving a new file over the path would replace the link by a plain file and leave the target
    // at 109. Checking both the link and the target rules that out.
    EXPECT_TRUE(std::filesystem::is_symlink(path()));
    EXPECT_EQ(readFile(target), "[VIREVE]\nSort=110\n");
}

TEST_F(ProfileTest, FailedWriteSaysSoAndLeavesNothingBehind) {
    // A plain file in the folder's place makes creating the folder fail even for root, whom
    // permission bits would not stop.
    writeFile(m_folder.file("plain"), "a file where the folder should be");
    Profile profile(m_folder.file("plain/vireve.ini"));
    EXPECT_FALSE(profile.writeString("Sort", "110"));
    // The same unusable path must still be readable as a missing file, which gives the default.
    EXPECT_EQ(profile.getInt("Sort", 109), 109);
    EXPECT_EQ(readFile(m_folder.file("plain")), "a file where the folder should be");
}

TEST_F(ProfileTest, ReadOnlyProfileNeverWrites) {
    Profile profile = Profile::readOnly(path(), "Desktop");
    EXPECT_FALSE(profile.writeString("StatusBarFaceName", "Arial"));
    // No file existed before, and a writable profile would have created one, so its absence shows
    // that the refusal came before anything reached the disk.
    EXPECT_FALSE(std::filesystem::exists(path()));
}

TEST_F(ProfileTest, DesktopFontFromWinIniBesideTheSettings) {
    const std::string settings = path();
    // There is no win.ini yet, so both values are the built-in defaults. Profile::desktop is given
    // the path of the settings file and looks for win.ini in the same folder.
    StatusBarFont defaults = readStatusBarFont(Profile::desktop(settings));
    EXPECT_EQ(defaults.faceName, "MS Sans Serif");
    EXPECT_EQ(defaults.pointSize, 8);

    writeFile(m_folder.file("win.ini"),
              "[windows]\nload=\n[desktop]\nStatusBarFaceName=DejaVu Sans Condensed Bold Oblique "
              "Extra Long Name\nStatusBarFaceHeight=11\n");
    StatusBarFont font = readStatusBarFont(Profile::desktop(settings));
    // The name has 50 characters and 49 are expected, so just the final "e" is lost. That is the
    // cut a buffer of 50 makes when one place goes to the terminator.
    EXPECT_EQ(font.faceName,
              std::string("DejaVu Sans Condensed Bold Oblique Extra Long Name").substr(0, 49));
    EXPECT_EQ(font.pointSize, 11);
}

TEST(ProfilePath, FollowsTheConfigurationFolderConvention) {
    using std::nullopt;
    using Value = std::optional<std::string>;
    // The three variables in the order in which they are tried; nullopt means unset.
    struct Case {
        Value xdgConfigHome;
        Value appData;
        Value home;
        std::string expected;
    };
#ifdef _WIN32
    // Windows keeps settings under APPDATA; a complete XDG_CONFIG_HOME, set
    // by a user who wants them elsewhere, comes first.
    const char* homeVariable = "USERPROFILE";
    // A drive path or a network path in XDG_CONFIG_HOME is used, but "\\cfg" names neither a drive
    // nor a server and gives way to APPDATA, as an empty or relative value does. A variable's text
    // is kept as written with "/jestwell/vireve.ini" behind it; in the home folder row the whole
    // path comes out with forward slashes.
    const Case cases[] = {
        {"C:\\cfg", "C:\\Users\\j\\AppData\\Roaming", "C:\\Users\\j",
         "C:\\cfg/jestwell/vireve.ini"},
        {"\\\\server\\cfg", nullopt, "C:\\Users\\j", "\\\\server\\cfg/jestwell/vireve.ini"},
        {nullopt, "C:\\Users\\j\\AppData\\Roaming", "C:\\Users\\j",
         "C:\\Users\\j\\AppData\\Roaming/jestwell/vireve.ini"},
        {"", "C:\\Users\\j\\AppData\\Roaming", nullopt,
         "C:\\Users\\j\\AppData\\Roaming/jestwell/vireve.ini"},
        {"relative\\cfg", "C:\\Roaming", nullopt, "C:\\Roaming/jestwell/vireve.ini"},
        {"\\cfg", "C:\\Roaming", nullopt, "C:\\Roaming/jestwell/vireve.ini"},
        {nullopt, nullopt, "C:\\Users\\j", "C:/Users/j/.config/jestwell/vireve.ini"},
    };
#else
    // APPDATA means nothing here.
    const char* homeVariable = "HOME";
    // An empty or relative XDG_CONFIG_HOME is treated as if it were unset, so those rows end up in
    // .config under HOME.
    const Case cases[] = {
        {"/srv/cfg", nullopt, "/home/joker", "/srv/cfg/jestwell/vireve.ini"},
        {nullopt, "/srv/appdata", "/home/joker", "/home/joker/.config/jestwell/vireve.ini"},
        {"", nullopt, "/home/joker", "/home/joker/.config/jestwell/vireve.ini"},
        {"relative/cfg", nullopt, "/home/joker", "/home/joker/.config/jestwell/vireve.ini"},
    };
#endif
    for (const Case& c : cases) {
        // All three are set for each row, because a value left over from the user's own session
        // could win over the row's. They have to stay in place until defaultPath has been called.
        test::ScopedEnv xdg("XDG_CONFIG_HOME", c.xdgConfigHome);
        test::ScopedEnv appData("APPDATA", c.appData);
        test::ScopedEnv home(homeVariable, c.home);
        EXPECT_EQ(Profile::defaultPath(), c.expected)
            << c.xdgConfigHome.value_or("(unset)") << " " << c.appData.value_or("(unset)");
    }
}

}  // namespace
}  // namespace platform
