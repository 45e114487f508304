// dBASE expressions, parsed once into a tree and evaluated per record.
//
// The language: literals in ' ', " " or [ ] (no escapes inside), numbers,
// .T. and .F., field names, UPPER(text) (every letter to its capital, in the
// table's code page: text_case.h), STR(number[, width
// [, decimals]]), + (joins texts, adds numbers), - (numbers), the comparisons
// = <> # < <= > >= (texts compare as dBASE does without SET EXACT: "ABC" = "AB"
// holds), $ (is contained in), .NOT., .AND. before .OR., and parentheses.
// Types are checked when parsing: a mismatch is a parse error, never a value.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "xbase/dbf_format.h"
#include "xbase/text_case.h"
#include "xbase/xbase.h"

namespace xbase::detail {

class MemoFile;

enum class ValueType { Text, Number, Logical };

// What an expression sees of one record.
struct EvalContext {
    const char* record = nullptr;  // the record bytes, deletion flag first
    const MemoFile* memo = nullptr;
};

class Node {
  public:
    explicit Node(ValueType type) : m_type(type) {}
    virtual ~Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    ValueType type() const { return m_type; }
    // Each is called only for a node of the matching type. A text stays valid
    // until this node is evaluated again.
    virtual std::string_view text(const EvalContext&) const { return {}; }
    virtual double number(const EvalContext&) const { return 0; }
    virtual bool logical(const EvalContext&) const { return false; }
    // At least the first `limit` bytes of the text (all of it when shorter);
    // sorting asks for no more than it compares.
    virtual std::string_view textPrefix(const EvalContext& context, std::size_t /*limit*/) const {
        return text(context);
    }

    // "numeric field = number constant", the form answered from an index.
    virtual bool fieldEqualsConstant(int& /*field*/, double& /*value*/) const { return false; }

  private:
    ValueType m_type;
};

class Expression {
  public:
    // Parses `source` against the fields of a table whose text UPPER
    // capitalises as textCase says. On failure `out` stays empty and the
    // status says where and why.
    static Status compile(std::string_view source, const std::vector<FieldLayout>& fields,
                          std::unique_ptr<Expression>& out,
                          const TextCase& textCase = TextCase::of(1252));

    ValueType type() const { return m_root->type(); }
    const std::string& source() const { return m_source; }
    const Node& root() const { return *m_root; }

    bool logical(const EvalContext& context) const { return m_root->logical(context); }
    double number(const EvalContext& context) const { return m_root->number(context); }
    std::string_view text(const EvalContext& context) const { return m_root->text(context); }

    bool fieldEqualsConstant(int& field, double& value) const {
        return m_root->fieldEqualsConstant(field, value);
    }
    // Whether evaluating reads the memo file.
    bool readsMemos() const { return m_readsMemos; }

  private:
    Expression(std::string source, std::unique_ptr<Node> root, bool readsMemos)
        : m_source(std::move(source)), m_root(std::move(root)), m_readsMemos(readsMemos) {}

    std::string m_source;
    std::unique_ptr<Node> m_root;
    bool m_readsMemos;
};

}  // namespace xbase::detail
