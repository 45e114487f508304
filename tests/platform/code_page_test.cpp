#include "platform/code_page.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "platform/paths.h"
#include "platform/text_file.h"
#include "test_support.h"

namespace platform {
namespace {

// The text in the code page is bytes, and the bytes read back are the text.
void expectBothWays(int codePage, std::string_view bytes, std::string_view utf8) {
    SCOPED_TRACE(codePage);
    EXPECT_EQ(fromCodePage(codePage, bytes), utf8);
    const CodePageText converted = toCodePage(codePage, utf8);
    EXPECT_EQ(converted.bytes, bytes);
    EXPECT_TRUE(converted.complete());
}

TEST(CodePage, ConvertsBothWaysIncludingTheHighRange) {
    // From A0 to FF a Windows-1252 byte equals its code point: E9 is U+00E9, which UTF-8 writes as
    // C3 A9. The range 80 to 9F has its own mapping: the single byte 80 is the euro sign U+20AC,
    // three bytes in UTF-8.
    const std::pair<const char*, const char*> cases[] = {
        {"Knock Knock", "Knock Knock"},
        {"caf\xC3\xA9 \xC3\xBF", "caf\xE9 \xFF"},  // é ÿ
        {"\xE2\x82\xAC 5 \xE2\x80\x93 \xE2\x80\x9Cok\xE2\x80\x9D",
         "\x80 5 \x96 \x93ok\x94"},                        // € – “ ”
        {"\xC5\xBD \xC5\xB8 \xC5\x93", "\x8E \x9F \x9C"},  // Ž Ÿ œ
        {"\xC2\xA0\xC2\xAD", "\xA0\xAD"},                  // no-break space, soft hyphen
        {"", ""},
    };
    for (const auto& [utf8, cp1252] : cases) {
        Cp1252Text converted = toCp1252(utf8);
        EXPECT_EQ(converted.bytes, cp1252) << utf8;
        EXPECT_TRUE(converted.complete()) << utf8;
        EXPECT_EQ(fromCp1252(cp1252), utf8) << utf8;
    }
}

TEST(CodePage, FirstCharactersNeverSplitASequence) {
    // The count is in characters, not bytes: four characters of the French text are six bytes,
    // because Ç and é take two each. Literals are split where a letter a to f follows an escape,
    // since \x takes in every hex digit that comes after it.
    const struct {
        const char* text;
        std::size_t count;
        const char* expected;
    } cases[] = {
        {"Knock Knock", 5, "Knock"},
        {"\xC3\x87"
         "a \xC3\xA9t\xC3\xA9",
         4,
         "\xC3\x87"
         "a \xC3\xA9"},                                   // Ça été
        {"\xE2\x82\xAC\xE2\x82\xAC", 1, "\xE2\x82\xAC"},  // €€
        {"abc", 0, ""},
        {"ab", 9, "ab"},
        {"\xE9t\xE9", 2, "\xE9t"},    // Windows-1252 bytes: one character each
        {"\xE2\x82", 1, "\xE2\x82"},  // a sequence cut short stays whole
    };
    for (const auto& c : cases) {
        EXPECT_EQ(firstCharacters(c.text, c.count), c.expected) << c.text << " " << c.count;
    }
}

TEST(CodePage, EveryByteSurvivesARoundTrip) {
    std::string all;
    // Appending char by char keeps the zero byte at the front; a string made from a C literal
    // would end there.
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    std::string utf8 = fromCp1252(all);
    EXPECT_TRUE(isValidUtf8(utf8));
    Cp1252Text back = toCp1252(utf8);
    // Windows-1252 gives no character to 81, 8D, 8F, 90 and 9D. They must still come back
    // unchanged, so reading and saving a text loses no byte.
    EXPECT_EQ(back.bytes, all);
    EXPECT_TRUE(back.complete());
}

TEST(CodePage, ReportsWhatItCannotHold) {
    // Ω (U+03A9), an emoji, and an invalid byte.
    Cp1252Text converted = toCp1252("a\xCE\xA9 b \xF0\x9F\x98\x80 c \xFF d");
    EXPECT_EQ(converted.bytes, "a? b ? c ? d");
    EXPECT_EQ(converted.unmapped, (std::u32string{U'\u03A9', U'\U0001F600', U'\uFFFD'}));
    EXPECT_EQ(describeCharacters(converted.unmapped),
              "\xCE\xA9 (U+03A9), \xF0\x9F\x98\x80 (U+1F600), \xEF\xBF\xBD (U+FFFD)");
    // Each once; what does not show alone by its code point only.
    EXPECT_EQ(describeCharacters(U"\U0001F414\u0301\u200B\U0001F414\u00A0\u0007"),
              "\U0001F414 (U+1F414), U+0301, U+200B, U+00A0, U+0007");
}

// Tables written elsewhere name their code page; the bytes below are what
// each code page's own encoder makes of the text.
TEST(CodePage, ConvertsTheCodePagesOfTablesFromElsewhere) {
    const struct {
        int codePage;
        const char* utf8;
        const char* bytes;
    } cases[] = {
        {437, "caf\xC3\xA9 \xC2\xBD \xE2\x94\x82 \xC3\x9F",
         "caf\x82 \xAB \xB3 \xE1"},  // é ½ box-drawing ß
        {850,
         "\xC3\x98rsted, fa\xC3\xA7"
         "ade \xC3\xBF",
         "\x9Drsted, fa\x87"
         "ade \x98"},  // Ø ç ÿ
        {852,
         "\xC5\x81\xC3\xB3"
         "d\xC5\xBA, \xC5\xA0koda, \xC5\x91",
         "\x9D\xA2"
         "d\xAB, \xE6koda, \x8B"},  // Ł ó ź Š ő
        {866, "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82, \xD0\xBC\xD0\xB8\xD1\x80 \xD1\x91",
         "\x8F\xE0\xA8\xA2\xA5\xE2, \xAC\xA8\xE0 \xF1"},  // Cyrillic
        {1250,
         "\xC5\x81\xC3\xB3"
         "d\xC5\xBA, \xC5\xA0koda, \xC5\x91 \xE2\x80\x9Equote\xE2\x80\x9D",
         "\xA3\xF3"
         "d\x9F, \x8Akoda, \xF5 \x84quote\x94"},  // Ł ó ź Š ő „ ”
        {1251,
         "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82, \xD0\xBC\xD0\xB8\xD1\x80 \xD1\x91 "
         "\xE2\x84\x96",
         "\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0 \xB8 \xB9"},  // Cyrillic and №
        {1252, "caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x9Cok\xE2\x80\x9D \xC5\xBD",
         "caf\xE9 \x80 \x93ok\x94 \x8E"},  // é € “ ” Ž
    };
    for (const auto& c : cases) expectBothWays(c.codePage, c.bytes, c.utf8);
}

// Every code page of the dBASE language driver table, through the system's
// converter or, where it has none, the program's own table: a letter of
// each, and the two-byte characters of the East Asian ones, both ways.
TEST(CodePage, ConvertsEveryCodePageOfTheLanguageDriverTable) {
    const struct {
        int codePage;
        const char* bytes;
        const char* utf8;
    } cases[] = {
        {865, "\x9B\x9D", "\u00F8\u00D8"},                        // ø Ø
        {860, "\x86", "\u00C1"},                                  // Á
        {861, "\x8B", "\u00D0"},                                  // Ð
        {863, "\x86", "\u00B6"},                                  // ¶
        {737, "\x80\x98", "\u0391\u03B1"},                        // Α α
        {857, "\x8D", "\u0131"},                                  // ı
        {874, "\xA1", "\u0E01"},                                  // ก
        {1253, "\xC1", "\u0391"},                                 // Α
        {1254, "\xD0", "\u011E"},                                 // Ğ
        {1255, "\xE0", "\u05D0"},                                 // א
        {1256, "\xC7", "\u0627"},                                 // ا
        {1257, "\xC0", "\u0104"},                                 // Ą
        {10000, "\x8A", "\u00E4"},                                // ä
        {10007, "\x80\xE0", "\u0410\u0430"},                      // А а
        {10029, "\x80", "\u00C4"},                                // Ä
        {10006, "\xBA\xE1\xEC\xE8", "\u039A\u03B1\u03BB\u03B7"},  // Καλη
        {895, "P\xA9\xA1li\xA8 \x91lu\x9Fou\x87k\x98",
         "P\u0159\u00EDli\u0161 \u017Elu\u0165ou\u010Dk\u00FD"},  // Kamenický: Příliš žluťoučký
        {620, "Za\xA7\xA2\x92\x8D g\x91\x9El\x86",
         "Za\u017C\u00F3\u0142\u0107 g\u0119\u015Bl\u0105"},  // Mazovia: Zażółć gęślą
        {932, "\x93\xFA\x96\x7B a", "\u65E5\u672C a"},        // 日本
        {936, "\xD6\xD0\xCE\xC4", "\u4E2D\u6587"},            // 中文
        {949, "\xC7\xD1\xB1\xB9", "\uD55C\uAD6D"},            // 한국
        {950, "\xA4\xA4\xA4\xE5", "\u4E2D\u6587"},            // 中文
    };
    for (const auto& c : cases) expectBothWays(c.codePage, c.bytes, c.utf8);
    const CodePageText japanese = toCodePage(932, "\u65E5 \U0001F414");
    EXPECT_EQ(japanese.bytes, "\x93\xFA ?");
    EXPECT_EQ(japanese.unmapped, U"\U0001F414");
    // A lead byte with nothing after it reads as U+FFFD, never as a crash.
    EXPECT_EQ(fromCodePage(932, "a\x93"), "a\uFFFD");
}

TEST(CodePage, EncodingsAreKnownByTheirNames) {
    const std::pair<const char*, int> cases[] = {
        {"ISO-8859-3", 28593},   {"iso8859-3", 28593}, {"latin3", 28593}, {"cp1251", 1251},
        {"Windows-1251", 1251},  {"IBM866", 866},      {"KOI8-R", 20866}, {"utf-8", kUtf8CodePage},
        {"UTF8", kUtf8CodePage}, {"Shift_JIS", 932},   {"cp1252", 1252},  {"Kamenicky", 895},
        {"mazovia", 620},        {"MacGreek", 10006},  {"cp895", 895},    {"nonsense", 0},
        {"cp99999", 0},          {"iso-8859-99", 0},   {"", 0},
    };
    for (const auto& [name, codePage] : cases) EXPECT_EQ(codePageNamed(name), codePage) << name;
    EXPECT_EQ(fromCodePage(28593, "\xC6u \xF8i"), "\u0108u \u011Di");  // Esperanto's Ĉ ĝ
}

TEST(CodePage, EveryCodePageKeepsEveryByteAndReportsWhatItCannotHold) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    for (int codePage :
         {437,  737,  850,  852,  857,  860,  861,   863,   865,   866,   874, 1250, 1251,
          1252, 1253, 1254, 1255, 1256, 1257, 10000, 10007, 10029, 10006, 895, 620}) {
        SCOPED_TRACE(codePage);
        const std::string utf8 = fromCodePage(codePage, all);
        EXPECT_TRUE(isValidUtf8(utf8));
        const CodePageText back = toCodePage(codePage, utf8);
        EXPECT_EQ(back.bytes, all);
        EXPECT_TRUE(back.complete());
    }
    // A Cyrillic code page has no é; the MS-DOS ones have no euro sign.
    const CodePageText cyrillic = toCodePage(1251, "caf\xC3\xA9");
    EXPECT_EQ(cyrillic.bytes, "caf?");
    EXPECT_EQ(cyrillic.unmapped, std::u32string{U'\u00E9'});
    EXPECT_EQ(toCodePage(437, "5 \xE2\x82\xAC").unmapped, std::u32string{U'\u20AC'});
    // A code page no table names is read as Windows-1252.
    EXPECT_EQ(fromCodePage(0, "caf\xE9 \x80"), fromCp1252("caf\xE9 \x80"));
    EXPECT_EQ(fromCodePage(12345, "\xE9"), "\xC3\xA9");
}

TEST(CodePage, Utf8ValidityRejectsMalformedSequences) {
    // The forbidden forms follow from their payload bits. C0 AF carries 2F, which fits in one
    // byte; ED A0 80 gives D800, the first surrogate; F4 90 80 80 gives 110000, one past the last
    // code point.
    const std::pair<std::string, bool> cases[] = {
        {"plain", true},
        {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", true},
        {"\xC3", false},              // cut short
        {"\xC0\xAF", false},          // overlong '/'
        {"\xE0\x80\xAF", false},      // overlong '/'
        {"\xED\xA0\x80", false},      // surrogate
        {"\xF4\x90\x80\x80", false},  // beyond U+10FFFF
        {"\x80", false},              // lone continuation byte
        {"caf\xE9", false},           // Windows-1252 é
    };
    for (const auto& [text, valid] : cases) EXPECT_EQ(isValidUtf8(text), valid) << text;
}

TEST(CodePage, InvalidBytesBecomeReplacementCharacters) {
    // EF BF BD is U+FFFD in UTF-8. The repair works byte by byte, so the two bytes of C0 AF give
    // two marks.
    const std::pair<std::string, std::string> cases[] = {
        {"caf\xC3\xA9 \xE2\x82\xAC", "caf\xC3\xA9 \xE2\x82\xAC"},  // valid: unchanged
        {"caf\xE9.txt", "caf\xEF\xBF\xBD.txt"},
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // each byte of an overlong form
        {"\xC3", "\xEF\xBF\xBD"},                  // cut short at the end
    };
    for (const auto& [text, shown] : cases) {
        EXPECT_EQ(withoutInvalidUtf8(text), shown) << text;
        EXPECT_TRUE(isValidUtf8(withoutInvalidUtf8(text))) << text;
    }
}

TEST(TextFile, DecodesUtf8WithOrWithoutBomElseWindows1252) {
    struct Case {
        std::string bytes;
        std::string text;
        TextEncoding encoding;
    };
    // The choice is made for the file as a whole: one invalid byte turns all of it into
    // Windows-1252, so the valid pair C3 A9 is then read as two characters. A leading mark is
    // dropped from the text either way, and line ends are kept. An empty file counts as UTF-8.
    const Case cases[] = {
        {"caf\xC3\xA9\r\n", "caf\xC3\xA9\r\n", TextEncoding::Utf8},
        {"\xEF\xBB\xBF"
         "caf\xC3\xA9",
         "caf\xC3\xA9", TextEncoding::Utf8WithBom},
        {"caf\xE9 \x80", "caf\xC3\xA9 \xE2\x82\xAC", TextEncoding::Windows1252},
        // Mostly UTF-8 with one stray byte: the whole file is Windows-1252.
        {"\xC3\xA9 \xE9", "\xC3\x83\xC2\xA9 \xC3\xA9", TextEncoding::Windows1252},
        // A mark in front of bytes that are not UTF-8 is still no text.
        {"\xEF\xBB\xBF"
         "caf\xE9",
         "caf\xC3\xA9", TextEncoding::Windows1252},
        {"", "", TextEncoding::Utf8},
    };
    for (const Case& c : cases) {
        DecodedText decoded = decodeTextFile(c.bytes);
        EXPECT_EQ(decoded.text, c.text) << c.bytes;
        EXPECT_EQ(decoded.encoding, c.encoding) << c.bytes;
    }
}

// Lines decide between UTF-8 and Windows-1252 one by one, and are counted
// when they are Windows-1252; a code page named reads every line.
TEST(TextFile, LinesAreReadPerLineOrInTheCodePageNamed) {
    const std::string bytes = "caf\xC3\xA9\ncaf\xE9\n\xC6u\n";
    std::istringstream perLine(bytes);
    TextLineReader lines(perLine);
    std::string line;
    std::vector<std::string> read;
    while (lines.next(line) == TextLineReader::Read::Line) read.push_back(line);
    EXPECT_EQ(read, (std::vector<std::string>{"caf\u00E9", "caf\u00E9", "\u00C6u"}));
    EXPECT_EQ(lines.linesReadAsWindows1252(), 2);

    std::istringstream named(bytes);
    TextLineReader esperanto(named);
    esperanto.readAs(28593);  // ISO-8859-3
    read.clear();
    while (esperanto.next(line) == TextLineReader::Read::Line) read.push_back(line);
    EXPECT_EQ(read[2], "\u0108u");
    EXPECT_EQ(esperanto.linesReadAsWindows1252(), 0);
}

TEST(TextFile, ReadsAFileOrSaysItCannot) {
    test::TempFolder folder;
    test::writeFile(folder.file("jokes.txt"), "\xEF\xBB\xBFTitle\n");
    DecodedText decoded;
    ASSERT_TRUE(readTextFile(folder.file("jokes.txt"), &decoded));
    EXPECT_EQ(decoded.text, "Title\n");
    EXPECT_FALSE(readTextFile(folder.file("missing.txt"), &decoded));
}

TEST(TextFile, NamesAreUtf8WhateverTheSystemsCodePage) {
    test::TempFolder folder;
    // The name is kept as UTF-8. On Windows a narrow name given straight to a stream would be read
    // in the system's code page, hence fileSystemPath below.
    const std::string name = folder.path() + kPathSeparator +
                             "Blagues \xC3\xA0 la fran\xC3\xA7"
                             "aise.txt";
    // The unnamed stream is closed at the end of this statement, so the text is on disk before the
    // read. Binary mode keeps the line end at one byte on Windows, which the size check below
    // relies on.
    std::ofstream(fileSystemPath(name), std::ios::binary) << "Type\n";
    DecodedText decoded;
    ASSERT_TRUE(readTextFile(name, &decoded));
    EXPECT_EQ(decoded.text, "Type\n");
    std::ifstream in;
    const OpenedFile opened = openRegularFile(name, in);
    EXPECT_EQ(opened.outcome, FileOpening::Opened) << opened.reason;
    // Four letters and the line end make five bytes.
    EXPECT_EQ(opened.size, 5);
}

}  // namespace
}  // namespace platform
