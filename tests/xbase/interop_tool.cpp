// Writes and dumps joke tables for the interop scripts, which compare them
// with what python3-dbf and dbfread write and read.
//
//   interop_tool write TABLE   reads commands from standard input:
//       R <numb> <type> <subj> <title> <text> <memo>   append a record
//       D <record>                                      delete a record
//       P                                               pack and compress
//     fields separated by tabs; texts in hexadecimal; an empty number stays blank.
//   interop_tool write-utf8 TABLE   the same into a table marked as UTF-8
//   interop_tool typed TABLE   writes a table with one field of every common type
//       (NAME C 20, BORN D, OK L, PRICE N 8.2, RATIO F 10.4, NOTE M) and two
//       records: one filled in, one left blank.
//   interop_tool dump TABLE    prints "COUNT n CODEPAGE c", then one line per record:
//       every field's value in hexadecimal (memo text for memo fields), tabs between.
#include <cstdio>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "xbase/xbase.h"

namespace {

std::string fromHex(const std::string& hex) {
    std::string out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        out.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return out;
}

std::string toHex(const std::string& text) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : text) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}

std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(line);
    while (std::getline(in, part, '\t')) {
        parts.push_back(part);
    }
    if (!line.empty() && line.back() == '\t') {
        parts.emplace_back();
    }
    return parts;
}

// The table with these fields, or null after saying why not.
std::unique_ptr<xbase::Table> create(
    const std::string& path, const std::vector<xbase::FieldDef>& fields,
    xbase::TextEncoding encoding = xbase::TextEncoding::Windows1252) {
    xbase::Engine engine;
    xbase::Status status;
    auto table = engine.createTable(path, fields, &status, encoding);
    if (!table) {
        std::cerr << status.message() << "\n";
    }
    return table;
}

int write(const std::string& path, xbase::TextEncoding encoding) {
    using xbase::FieldType;
    auto table = create(path,
                        {{"NUMB", FieldType::Numeric, 10, 0},
                         {"TYPE", FieldType::Numeric, 4, 0},
                         {"SUBJ", FieldType::Numeric, 4, 0},
                         {"TITL", FieldType::Character, 254, 0},
                         {"TEXT", FieldType::Memo, 10, 0},
                         {"MEMO", FieldType::Memo, 10, 0}},
                        encoding);
    if (!table) {
        return 1;
    }
    const char* names[] = {"NUMB", "TYPE", "SUBJ", "TITL", "TEXT", "MEMO"};
    std::string line;
    while (std::getline(std::cin, line)) {
        const std::vector<std::string> parts = split(line);
        if (parts.empty()) {
            continue;
        }
        if (parts[0] == "R" && parts.size() == 7) {
            if (table->beginAppend() != 0) {
                return 1;
            }
            table->recallRecord();
            table->blankRecord();
            for (int i = 0; i < 3; ++i) {
                if (!parts[1 + i].empty()) {
                    table->assignLong(table->fieldByName(names[i]), std::stol(parts[1 + i]));
                }
            }
            table->assignString(table->fieldByName("TITL"), fromHex(parts[4]));
            table->assignMemo(table->fieldByName("TEXT"), fromHex(parts[5]));
            table->assignMemo(table->fieldByName("MEMO"), fromHex(parts[6]));
            if (table->commitAppend() != 0) {
                std::cerr << table->lastStatus().message() << "\n";
                return 1;
            }
        } else if (parts[0] == "D" && parts.size() == 2) {
            if (table->goRecord(std::stol(parts[1])) != 0 || table->deleteRecord() != 0) {
                return 1;
            }
        } else if (parts[0] == "P") {
            if (table->packTable() != 0 || table->compressMemo() != 0) {
                std::cerr << table->lastStatus().message() << "\n";
                return 1;
            }
        } else {
            std::cerr << "bad command: " << line << "\n";
            return 1;
        }
    }
    const xbase::Status status = table->closeTable();
    if (!status.ok()) {
        std::cerr << status.message() << "\n";
        return 1;
    }
    return 0;
}

int typed(const std::string& path) {
    using xbase::FieldType;
    auto table = create(path, {{"NAME", FieldType::Character, 20, 0},
                               {"BORN", FieldType::Date, 8, 0},
                               {"OK", FieldType::Logical, 1, 0},
                               {"PRICE", FieldType::Numeric, 8, 2},
                               {"RATIO", FieldType::Float, 10, 4},
                               {"NOTE", FieldType::Memo, 10, 0}});
    if (!table) {
        return 1;
    }
    if (table->beginAppend() != 0) {
        return 1;
    }
    table->blankRecord();
    table->assignString(table->fieldByName("NAME"), "Zo\xEB");
    table->assignString(table->fieldByName("BORN"), "19991231");
    table->assignString(table->fieldByName("OK"), "T");
    table->assignString(table->fieldByName("PRICE"), "3.14");
    table->assignString(table->fieldByName("RATIO"), "0.125");
    table->assignMemo(table->fieldByName("NOTE"), "a note\r\n");
    if (table->commitAppend() != 0) {
        return 1;
    }
    if (table->beginAppend() != 0) {
        return 1;
    }
    table->blankRecord();
    if (table->commitAppend() != 0) {
        return 1;
    }
    return table->closeTable().ok() ? 0 : 1;
}

int dump(const std::string& path) {
    xbase::Engine engine;
    xbase::Status status;
    auto table = engine.openTable(path, &status);
    if (!table) {
        std::cerr << status.message() << "\n";
        return 1;
    }
    std::cout << "COUNT " << table->recordCount() << " CODEPAGE " << table->codePage() << "\n";
    for (int at = table->goTop(); at == 0; at = table->skipRecords(1)) {
        std::string line;
        for (const xbase::Field* field : table->fields()) {
            if (!line.empty()) {
                line += '\t';
            }
            line += toHex(field->type() == xbase::FieldType::Memo ? table->memoString(field)
                                                                  : table->readString(field));
        }
        std::cout << line << "\n";
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: interop_tool write|dump TABLE\n";
        return 2;
    }
    const std::string command = argv[1];
    if (command == "write") {
        return write(argv[2], xbase::TextEncoding::Windows1252);
    }
    if (command == "write-utf8") {
        return write(argv[2], xbase::TextEncoding::Utf8);
    }
    if (command == "typed") {
        return typed(argv[2]);
    }
    if (command == "dump") {
        return dump(argv[2]);
    }
    std::cerr << "unknown command " << command << "\n";
    return 2;
}
