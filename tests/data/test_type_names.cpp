/*
 * Tests the list of joke type names that TypeNames keeps in memory and in the settings file, as a
 * NumTypes count and one TypeN key for each entry. Most tests write such a file, build a Profile
 * and a TypeNames on it and call loadTypeNames before they ask for anything. They then check
 * lookups, pick lists and changes, and where it matters also the file itself, since a refused
 * change must leave it as it was. A type is known by its index, so empty and reserved entries keep
 * their places.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/type_names.h"
#include "data_scratch_folder.h"

namespace {

using data::TypeNames;
using data_test::readFile;
using data_test::ScratchFolder;
using data_test::writeFile;

class TypeNamesTest : public ::testing::Test {
  protected:
    std::string iniPath() const { return m_folder / "vireve.ini"; }
    // The section line is put in front, so a test's body lists only keys.
    void writeIni(const std::string& body) { writeFile(iniPath(), "[VIREVE]\n" + body); }

    ScratchFolder m_folder;
};

TEST_F(TypeNamesTest, FirstRunWritesTheDefaultsOnceAndASecondLoadChangesNothing) {
    // No settings file was written, and that is what makes this a first run.
    platform::Profile profile(iniPath());
    TypeNames names(profile);
    names.loadTypeNames();

    ASSERT_EQ(names.count(), 25);
    EXPECT_EQ(profile.getString("NumTypes", "", 16), "25");
    const char* expected[] = {"Knock Knock", "Limerick",   "List",  "Other",
                              "Pun",         "Ques & Ans", "Quote", "Story"};
    for (int i = 0; i < 25; ++i) {
        // Eight real names are followed by 17 reserved entries, 25 in all.
        const std::string want = i < 8 ? expected[i] : "Reserved";
        // The fallback "-" is no expected name, so a key that was never written cannot pass for a
        // stored one.
        EXPECT_EQ(profile.getString("Type" + std::to_string(i), "-", 256), want) << i;
        EXPECT_EQ(names.name(i), want) << i;
    }

    // The whole file is compared, so a second load that wrote anything different, even outside the
    // type keys, would be noticed.
    const std::string afterFirst = readFile(iniPath());
    TypeNames again(profile);
    again.loadTypeNames();
    EXPECT_EQ(readFile(iniPath()), afterFirst);
    EXPECT_EQ(again.count(), 25);
}

TEST_F(TypeNamesTest, FirstRunKeepsTheDefaultsWhenTheSettingsCannotBeWritten) {
    // A settings path below a plain file: every write fails, even for root.
    writeFile(m_folder / "not-a-folder", "x");
    platform::Profile profile(m_folder / "not-a-folder/vireve.ini");
    TypeNames names(profile);
    // The defaults must reach the list in memory even though none of them can be stored.
    names.loadTypeNames();
    ASSERT_EQ(names.count(), 25);
    EXPECT_EQ(names.name(0), "Knock Knock");
    EXPECT_EQ(names.name(24), "Reserved");
}

struct LoadCase {
    const char* what;
    const char* ini;
    int count;
    std::vector<std::pair<int, std::string>> names;  // index, expected name ("" = empty entry)
};

// GoogleTest finds this by the argument's type, so it must stay in the namespace of LoadCase.
// Failures then show the case's description and not its raw bytes.
void PrintTo(const LoadCase& c, std::ostream* out) {
    *out << c.what;
}

class TypeNamesLoadTest : public TypeNamesTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(TypeNamesLoadTest, ReadsWhatTheSettingsHold) {
    const LoadCase& c = GetParam();
    writeIni(c.ini);
    platform::Profile profile(iniPath());
    TypeNames names(profile);
    names.loadTypeNames();
    EXPECT_EQ(names.count(), c.count);
    for (const auto& [index, name] : c.names) EXPECT_EQ(names.name(index), name) << index;
}

// The descriptions contain blanks and cannot be test names, so the cases are named by index, Case0
// onwards. A missing key reads "Undefined", while a key with nothing after the equals sign is an
// empty entry. A count of 5000 is cut to 1024, so 1023 is the last index.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypeNamesLoadTest,
    ::testing::Values(
        LoadCase{"missing keys read Undefined",
                 "NumTypes=3\nType0=Pun\n",
                 3,
                 {{0, "Pun"}, {1, "Undefined"}, {2, "Undefined"}}},
        LoadCase{"a blank key is an empty entry",
                 "NumTypes=3\nType0=A\nType1=B\nType2=\n",
                 3,
                 {{2, ""}}},
        LoadCase{
            "a count above the capacity is capped", "NumTypes=5000\n", 1024, {{1023, "Undefined"}}},
        LoadCase{"a count that is no number reads as none", "NumTypes=many\nType0=A\n", 0, {}},
        LoadCase{"a negative count other than -1 reads as none", "NumTypes=-7\n", 0, {}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(TypeNamesTest, LongNamesAreCutTo255Characters) {
    writeIni("NumTypes=1\nType0=" + std::string(300, 'n') + "\n");
    platform::Profile profile(iniPath());
    TypeNames names(profile);
    names.loadTypeNames();
    EXPECT_EQ(names.name(0), std::string(255, 'n'));
}

TEST_F(TypeNamesTest, ReloadReplacesEveryEntry) {
    writeIni("NumTypes=3\nType0=A\nType1=B\nType2=C\n");
    platform::Profile profile(iniPath());
    TypeNames names(profile);
    names.loadTypeNames();
    ASSERT_EQ(names.count(), 3);
    // Only the count and the first name change; Type2 stays in the file. After the reload index 2
    // lies past the count of 2, so the old "C" must be gone from memory too.
    profile.writeString("NumTypes", "2");
    profile.writeString("Type0", "Z");
    names.loadTypeNames();
    EXPECT_EQ(names.count(), 2);
    EXPECT_EQ(names.name(0), "Z");
    EXPECT_EQ(names.typeNameOf(2), "Unknown");
}

TEST_F(TypeNamesTest, ShownNamesAndPickListsTreatEmptyAndReservedEntriesApart) {
    // Holds each kind of entry: a name used twice, a reserved entry, an empty one and an ordinary
    // one.
    writeIni("NumTypes=5\nType0=Pun\nType1=Reserved\nType2=\nType3=Story\nType4=Pun\n");
    platform::Profile profile(iniPath());
    TypeNames names(profile);
    names.loadTypeNames();

    struct Shown {
        long type;
        const char* name;
    };
    // The empty entry 2 and the indexes outside 0 to 4 all show "Unknown", so any number found in
    // a joke record can be displayed. A reserved entry shows its own name.
    for (const Shown& c :
         {Shown{0, "Pun"}, Shown{1, "Reserved"}, Shown{2, "Unknown"}, Shown{3, "Story"},
          Shown{5, "Unknown"}, Shown{30, "Unknown"}, Shown{-1, "Unknown"}}) {
        EXPECT_EQ(names.typeNameOf(c.type), c.name) << c.type;
    }
    // The list holds indexes and not names, so both entries called "Pun" are in it.
    EXPECT_EQ(names.pickList(), (std::vector<int>{0, 3, 4}));
    EXPECT_FALSE(names.isPickable(1));
    EXPECT_FALSE(names.isPickable(2));

    // A name stands for the first entry of exactly that name, else the first
    // that differs only in letter case; blanks around it count for nothing
    // and an empty name never matches the empty entry.
    struct Match {
        const char* name;
        int index;
        int pickable;
    };
    for (const Match& c : {Match{"Pun", 0, 0}, Match{"pUN", 0, 0}, Match{" story\t", 3, 3},
                           Match{"Reserved", 1, -1}, Match{"reserved", 1, -1}, Match{"", -1, -1},
                           Match{"  ", -1, -1}, Match{"Puns", -1, -1}}) {
        EXPECT_EQ(names.indexOfName(c.name), c.index) << c.name;
        EXPECT_EQ(names.pickableIndexOfName(c.name), c.pickable) << c.name;
    }
}

TEST_F(TypeNamesTest, ExactLetterCaseWinsOverAnEarlierNameInOtherLetters) {
    // The literal is split after the escape because b and e are hex digits and would otherwise be
    // read as part of it.
    writeIni(
        "NumTypes=5\nType0=pun\nType1=Story\nType2=Pun\nType3=\xC3\x9C"
        "ber\n"
        "Type4=\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82\n");
    platform::Profile profile(iniPath());
    TypeNames names(profile);
    names.loadTypeNames();
    // Entry 0 differs only in letter case and comes first, yet the exact match at 2 wins. "PUN"
    // has no exact match, so it falls back to entry 0.
    EXPECT_EQ(names.indexOfName("Pun"), 2);
    EXPECT_EQ(names.indexOfName("pun"), 0);
    EXPECT_EQ(names.indexOfName("PUN"), 0);
    // Every script: "über" for "Über", "ПРИВЕТ" for "Привет".
    EXPECT_EQ(names.indexOfName("\xC3\xBC"
                                "ber"),
              3);
    EXPECT_EQ(names.indexOfName("\xD0\x9F\xD0\xA0\xD0\x98\xD0\x92\xD0\x95\xD0\xA2"), 4);
}

TEST_F(TypeNamesTest, AddingSeveralNamesIsOneChangeOfTheFile) {
    writeIni("NumTypes=3\nType0=Pun\nType1=\nType2=Story\n");
    platform::Profile profile(iniPath());
    TypeNames names(profile);
    names.loadTypeNames();
    // The first fills the empty entry, the others follow the last one.
    EXPECT_EQ(names.addNames({" Riddle ", "Fable", "Saga"}), TypeNames::Change::Stored);
    // Three names make the count grow by two only: "Riddle" goes into the empty entry 1, "Fable"
    // and "Saga" become 3 and 4.
    EXPECT_EQ(names.count(), 5);
    // The blanks around the name were dropped before it was stored.
    EXPECT_EQ(names.name(1), "Riddle");
    EXPECT_EQ(names.name(4), "Saga");
    EXPECT_EQ(profile.getString("NumTypes", "", 16), "5");
    // A name given twice in other letters, or one that exists: nothing is stored.
    const std::string before = readFile(iniPath());
    // The first call fails on two new names that clash with each other, the second on "fable"
    // against the stored "Fable". "Limerick" is new both times but is not stored either: a call
    // stores all its names or none.
    EXPECT_EQ(names.addNames({"Limerick", "LIMERICK"}), TypeNames::Change::Duplicate);
    EXPECT_EQ(names.addNames({"Limerick", "fable"}), TypeNames::Change::Duplicate);
    // A name of two lines (a quoted CSV field) is no line of the settings file.
    EXPECT_EQ(names.addNames({"Limerick", "Two\nlines"}), TypeNames::Change::LineBreak);
    // The length is given so that the zero byte is part of the name; without it the string would
    // end after "Nul".
    EXPECT_EQ(names.addNames({std::string("Nul\0", 4)}), TypeNames::Change::LineBreak);
    // The CR at the end is refused, not trimmed away as a blank would be.
    EXPECT_EQ(names.renameName("Saga", "Saga\r"), TypeNames::Change::LineBreak);
    EXPECT_EQ(readFile(iniPath()), before);
    EXPECT_EQ(names.count(), 5);
    // Blank names are skipped and are no error, so a call with nothing else reports that nothing
    // changed.
    EXPECT_EQ(names.addNames({"", " "}), TypeNames::Change::Unchanged);

    // Names in quotes come back as written, quotes and all.
    EXPECT_EQ(names.addNames({"\"Quoted\"", "'single'"}), TypeNames::Change::Stored);
    EXPECT_EQ(names.renameName("Saga", "\"Saga\""), TypeNames::Change::Stored);
    // Loading again makes the checks below read what the file gives back, not what was still in
    // memory. Readers of such files may strip quotes around a value, which would show here.
    names.loadTypeNames();
    EXPECT_EQ(names.name(5), "\"Quoted\"");
    EXPECT_EQ(names.name(6), "'single'");
    EXPECT_EQ(names.name(4), "\"Saga\"");
    // The quotes are part of the name in a lookup too, and letter case is still ignored.
    EXPECT_EQ(names.indexOfName("\"quoted\""), 5);
}

}  // namespace
