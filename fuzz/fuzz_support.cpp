/*
 * Backs the import targets with real files on disk. Each import starts from a table newly created
 * in one folder that the whole process shares, feeds the input to the importer as a stream and
 * then reads back whatever was stored. A table that cannot be created passes the input over, while
 * a sound memo whose length disagrees with its text aborts, so that the fuzzer reports it.
 */
#include "fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "data/exchange/exchange_import.h"

namespace fuzz {

namespace {

struct Scratch {
    Scratch() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern =
            std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/jestwell-fuzz-XXXXXX";
        // mkdtemp fills in the six X characters in place, so path can be taken from pattern only
        // after the call.
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        path = pattern;
    }
    ~Scratch() {
        // The error_code overload reports a failed removal without throwing; an exception leaving
        // a destructor would end the process.
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
    std::string path;
};

}  // namespace

const std::string& scratchFolder() {
    static const Scratch scratch;
    return scratch.path;
}

std::string writeScratchFile(const std::string& name, std::string_view bytes) {
    const std::string path = scratchFolder() + "/" + name;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so the test below also catches a write that fails
    // only then, besides a failed open.
    file.close();
    if (!file) {
        std::fprintf(stderr, "fuzz: %s cannot be written\n", path.c_str());
        return {};
    }
    return path;
}

// profile is declared before types in the header and so is built first, as types needs it. When
// creation fails, fields is never looked up, so callers must test table before using either.
ImportTarget::ImportTarget()
    : profile(platform::Profile::readOnly(scratchFolder() + "/vireve.ini", "VIREVE")),
      types(profile) {
    types.loadTypeNames();
    xbase::Status status;
    table =
        engine.createTable(scratchFolder() + "/import.dbf", data::jokeTableDefinition(), &status);
    if (!table) {
        // The system's failure (a full disk), not the input's: said, and the input passed over.
        std::fprintf(stderr, "fuzz: the table to import into cannot be created: %s\n",
                     status.message().c_str());
        return;
    }
    fields = data::lookUpFields(*table);
}

void readEveryRecord(xbase::Table& table) {
    const long count = table.recordCount();
    for (long record = 1; record <= count; ++record) {
        if (table.goRecord(record) != 0) return;
        static_cast<void>(table.isDeleted());
        for (const xbase::Field* field : table.fields()) {
            if (field->type() == xbase::FieldType::Memo) {
                const std::string text = table.memoString(field);
                // A sound memo reads whole; a damaged one reads as empty.
                if (table.memoIsSound(field) &&
                    static_cast<long>(text.size()) != table.memoLength(field))
                    std::abort();
            } else {
                static_cast<void>(table.readString(field));
                static_cast<void>(table.readLong(field));
            }
        }
    }
}

void importAndRead(std::string_view bytes, data::ExchangeFormat format) {
    ImportTarget target;
    if (!target.table) return;
    data::ImportOptions options;
    if (!bytes.empty()) {
        // The byte picks options and still stays part of the imported text: 'a' (0x61) keeps the
        // numbers, 'b' (0x62) sets type 3, and '3' (0x33) does both.
        options.keepNumbers = (bytes[0] & 1) != 0;
        if ((bytes[0] & 2) != 0) options.type = 3;
    }
    std::istringstream in{std::string(bytes)};
    static_cast<void>(data::importStream(*target.table, target.fields, target.types, format, in,
                                         options, {}, static_cast<long long>(bytes.size())));
    readEveryRecord(*target.table);
}

}  // namespace fuzz
