/*
 * Counts a joke table in a single pass and renders the counts as terminal lines or as JSON.
 * collectStats() matches each joke's key against the user's marks; the two renderers work from its
 * result alone and look up type names only then.
 */
#include "data/collection_stats.h"

#include <map>

#include "data/exchange/json_text.h"
#include "data/random_joke.h"
#include "data/type_names.h"

namespace data {

namespace {

bool holdsMoreThanBlanks(const std::string& memo) {
    return memo.find_first_not_of(" \t\r\n") != std::string::npos;
}

}  // namespace

// The callback reads the record the table stands on. Marks are looked up per joke, so a mark whose
// joke is not in the table adds nothing, and told counts only jokes visited.
CollectionStats collectStats(xbase::Table& table, const JokeFields& fields,
                             const JokeState& state) {
    CollectionStats stats;
    std::map<int, long> perType;
    stats.jokes = JokePool(table).forEach({}, [&] {
        ++perType[table.readInt(fields.type)];
        if (holdsMoreThanBlanks(table.memoString(fields.memo))) ++stats.withMemo;
        const JokeKey key = jokeKeyOf(table, fields);
        if (state.favourites.contains(key)) ++stats.favourites;
        if (state.told.contains(key)) ++stats.told;
    });
    // The map supplies the order by type value, and a type has an entry only once a joke has been
    // counted for it.
    for (const auto& [type, jokes] : perType) stats.types.push_back({type, jokes});
    return stats;
}

std::string statsText(const CollectionStats& stats, const TypeNames& types) {
    std::string text = "Jokes: " + std::to_string(stats.jokes) + "\n";
    for (const CollectionStats::TypeCount& count : stats.types)
        text += "  " + types.typeNameOf(count.type) + ": " + std::to_string(count.jokes) + "\n";
    text += "With a memo: " + std::to_string(stats.withMemo) + "\n";
    text += "Favourites: " + std::to_string(stats.favourites) + "\n";
    text += "Told: " + std::to_string(stats.told) + "\n";
    text += "Not yet told: " + std::to_string(stats.notTold()) + "\n";
    return text;
}

std::string statsJson(const CollectionStats& stats, const TypeNames& types) {
    std::string perType = "[";
    for (const CollectionStats::TypeCount& count : stats.types) {
        // The opening bracket alone has size 1, so the first type gets no comma before it; with no
        // types the result is [].
        if (perType.size() > 1) perType += ", ";
        perType += jsonObject({{"type", jsonString(types.typeNameOf(count.type))},
                               {"jokes", std::to_string(count.jokes)}});
    }
    perType += "]";
    // Numbers and the types array go in as finished JSON text; only names need jsonString().
    return jsonObject({{"jokes", std::to_string(stats.jokes)},
                       {"types", perType},
                       {"withMemo", std::to_string(stats.withMemo)},
                       {"favourites", std::to_string(stats.favourites)},
                       {"told", std::to_string(stats.told)},
                       {"notTold", std::to_string(stats.notTold())}});
}

}  // namespace data
