// A table and its memo file as another program may have left them: the
// input is the .dbf, then (after the first "\n--dbt--\n", when there is one)
// the .dbt. Opening either fails with a reason or gives a table whose every
// record, field and memo reads without a crash, a hang or a huge allocation;
// a filtered, sorted relation over it counts and reads its rows.
#include <string>

#include "data/joke_record.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzz::bytesOf(data, size);
    constexpr std::string_view kSeparator = "\n--dbt--\n";
    const std::size_t split = input.find(kSeparator);
    const std::string dbf = fuzz::writeScratchFile("pair.dbf", input.substr(0, split));
    if (dbf.empty()) return 0;
    if (split != std::string_view::npos) {
        if (fuzz::writeScratchFile("pair.dbt", input.substr(split + kSeparator.size())).empty())
            return 0;
    } else {
        std::error_code error;
        std::filesystem::remove(fuzz::scratchFolder() + "/pair.dbt", error);
    }

    xbase::Engine engine;
    xbase::Status status;
    std::unique_ptr<xbase::Table> table = engine.openTable(dbf, &status);
    if (!table) return 0;
    fuzz::readEveryRecord(*table);
    static_cast<void>(table->verifyTable());

    const data::JokeFields fields = data::lookUpFields(*table);
    if (data::holdsJokes(fields)) {
        for (int ok = table->goTop(); ok == 0; ok = table->skipRecords(1)) {
            static_cast<void>(data::readJoke(*table, fields));
        }
        // The queries of the display window (by number) and of the list.
        // A table from elsewhere may lack a field they name: an error then.
        for (const char* filter : {"NUMB = 1", "TYPE = 1 .OR. \"A\" $ UPPER(TITL)"}) {
            std::unique_ptr<xbase::Relation> relation = xbase::Relation::newRelation(*table);
            if (!relation->setRelationQuery(filter).ok() ||
                !relation->setRelationSort("UPPER(TITL)").ok())
                continue;
            const long rows = relation->relationPrepareReads();
            xbase::RowBlock block;
            static_cast<void>(relation->relationReadRows(0, rows < 64 ? rows : 64, block));
            for (long row = 0; row < rows && row < 64; ++row) {
                if (relation->relationGoRow(row) != 0) break;
            }
        }
    }
    static_cast<void>(table->closeTable());
    return 0;
}
