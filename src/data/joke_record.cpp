#include "data/joke_record.h"

namespace data {

const std::vector<xbase::FieldDef>& jokeTableDefinition() {
    static const std::vector<xbase::FieldDef> kFields = {
        {"NUMB", xbase::FieldType::Numeric, 10, 0},
        {"TYPE", xbase::FieldType::Numeric, 4, 0},
        {"SUBJ", xbase::FieldType::Numeric, 4, 0},
        {"TITL", xbase::FieldType::Character, kTitleWidth, 0},
        {"TEXT", xbase::FieldType::Memo, 10, 0},
        {"MEMO", xbase::FieldType::Memo, 10, 0},
    };
    return kFields;
}

JokeFields lookUpFields(const xbase::Table& table) {
    JokeFields fields;
    fields.numb = table.fieldByName("NUMB");
    fields.type = table.fieldByName("TYPE");
    fields.subj = table.fieldByName("SUBJ");
    fields.titl = table.fieldByName("TITL");
    fields.text = table.fieldByName("TEXT");
    fields.memo = table.fieldByName("MEMO");
    return fields;
}

}  // namespace data
