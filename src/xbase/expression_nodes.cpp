/*
 * Holds the node classes behind a parsed expression and the factories that build them. A tree is
 * evaluated from its root for one record at a time: each node asks its operands for a text, number
 * or logical value, down to constants and to fields, which read the record's bytes or the memo
 * file. Texts travel as views, so nodes that produce new text keep it in a buffer of their own,
 * overwritten by the next evaluation. Several factories simplify as they build, by folding a
 * negated constant, merging joins or dropping an UPPER that a search can do itself.
 */
#include "xbase/expression_nodes.h"

#include <algorithm>
#include <cmath>

#include "xbase/field_codec.h"
#include "xbase/memo_file.h"

namespace xbase::detail {

namespace {

// The view it returns points into the node, so it stays valid for as long as the tree does.
class TextConstant final : public Node {
  public:
    explicit TextConstant(std::string value) : Node(ValueType::Text), m_value(std::move(value)) {}
    std::string_view text(const EvalContext&) const override { return m_value; }
    const std::string& value() const { return m_value; }

  private:
    std::string m_value;
};

class NumberConstant final : public Node {
  public:
    explicit NumberConstant(double value) : Node(ValueType::Number), m_value(value) {}
    double number(const EvalContext&) const override { return m_value; }
    double value() const { return m_value; }

  private:
    double m_value;
};

class LogicalConstant final : public Node {
  public:
    explicit LogicalConstant(bool value) : Node(ValueType::Logical), m_value(value) {}
    bool logical(const EvalContext&) const override { return m_value; }

  private:
    bool m_value;
};

// Raw bytes of a field inside the record.
class FieldBase : public Node {
  public:
    // Layout offsets leave out the deletion flag, while the record begins with it: the field at
    // offset 0 starts at byte 1. The index plays no part in reading; it is there for
    // fieldEqualsConstant() to report.
    FieldBase(ValueType type, const FieldLayout& field, int index)
        : Node(type),
          m_offset(1 + field.offset),
          m_width(static_cast<std::size_t>(field.def.width)),
          m_index(index) {}
    int index() const { return m_index; }

  protected:
    // Copies nothing, so the view lasts only as long as the record buffer keeps its contents. It
    // covers the full width of the field, padding included.
    std::string_view raw(const EvalContext& context) const {
        return std::string_view(context.record + m_offset, m_width);
    }

  private:
    int m_offset;
    std::size_t m_width;
    int m_index;
};

class TextField final : public FieldBase {
  public:
    using FieldBase::FieldBase;
    std::string_view text(const EvalContext& context) const override { return raw(context); }
};

class NumberField final : public FieldBase {
  public:
    using FieldBase::FieldBase;
    double number(const EvalContext& context) const override { return parseNumber(raw(context)); }
};

class LogicalField final : public FieldBase {
  public:
    using FieldBase::FieldBase;
    bool logical(const EvalContext& context) const override {
        // Needs a width of at least 1, which layoutFields() and decodeHeader() both ensure. Any
        // other character, such as a blank or '?' for a value not filled in, reads as false.
        const char c = raw(context)[0];
        return c == 'T' || c == 't' || c == 'Y' || c == 'y';
    }
};

class MemoField final : public FieldBase {
  public:
    using FieldBase::FieldBase;
    // The field itself holds just a block number; the text comes from the memo file. With no memo
    // file in the context every memo reads as empty.
    std::string_view text(const EvalContext& context) const override {
        if (context.memo == nullptr) {
            return {};
        }
        return context.memo->read(parseBlockNumber(raw(context)), m_buffer);
    }

  private:
    // Changes during a const evaluation, as the scratch strings of other nodes do, so two threads
    // must not evaluate the same tree at once.
    mutable ReadBuffer m_buffer;
};

class UpperNode final : public Node {
  public:
    UpperNode(NodePtr operand, const TextCase& textCase)
        : Node(ValueType::Text), m_operand(std::move(operand)), m_case(textCase) {}
    std::string_view text(const EvalContext& context) const override {
        m_case.upper(m_operand->text(context), m_scratch);
        return m_scratch;
    }
    // Leaves this node without an operand. It can no longer be evaluated and is fit only to be
    // destroyed, as makeContains() does.
    NodePtr release() { return std::move(m_operand); }

  private:
    NodePtr m_operand;
    // A reference, not a copy: the TextCase has to outlive the tree.
    const TextCase& m_case;
    mutable std::string m_scratch;
};

class StrNode final : public Node {
  public:
    StrNode(NodePtr number, NodePtr width, NodePtr decimals)
        : Node(ValueType::Text),
          m_number(std::move(number)),
          m_width(std::move(width)),
          m_decimals(std::move(decimals)) {}
    std::string_view text(const EvalContext& context) const override {
        // An omitted width or decimals argument arrives as a null node and means 10 wide and no
        // decimals. Both may be expressions, so they are worked out anew for each record.
        double width = m_width ? m_width->number(context) : 10;
        double decimals = m_decimals ? m_decimals->number(context) : 0;
        // Written as a negation so that NaN, which fails every comparison, also ends up as 1. The
        // same form guards the decimals, and together with the upper limits it makes the casts to
        // int below well defined.
        if (!(width >= 1)) {
            width = 1;
        }
        if (width > 255) {
            width = 255;
        }
        if (!(decimals >= 0)) {
            decimals = 0;
        }
        if (decimals > 20) {
            decimals = 20;
        }
        const int w = static_cast<int>(width);
        // formatNumber() gets a bare pointer, so the buffer must have its full width beforehand. A
        // fraction in the width is dropped: 7.9 gives 7 characters.
        m_scratch.resize(static_cast<std::size_t>(w));
        formatNumber(m_number->number(context), w, static_cast<int>(decimals), m_scratch.data());
        return m_scratch;
    }

  private:
    NodePtr m_number;
    NodePtr m_width;
    NodePtr m_decimals;
    mutable std::string m_scratch;
};

class ConcatNode final : public Node {
  public:
    ConcatNode(NodePtr left, NodePtr right) : Node(ValueType::Text) {
        append(std::move(left));
        append(std::move(right));
    }
    std::string_view text(const EvalContext& context) const override {
        m_scratch.clear();
        for (const NodePtr& part : m_parts) {
            // Each piece is copied before the next part is evaluated, so it does not matter if
            // that evaluation invalidates the view.
            const std::string_view piece = part->text(context);
            m_scratch.append(piece.data(), piece.size());
        }
        return m_scratch;
    }
    // Stops as soon as it has enough, which can spare a memo read. With a limit of 12 and a first
    // part of 10 characters, the second is asked for 2 and a third is not evaluated.
    std::string_view textPrefix(const EvalContext& context, std::size_t limit) const override {
        m_scratch.clear();
        for (const NodePtr& part : m_parts) {
            if (m_scratch.size() >= limit) {
                break;
            }
            const std::string_view piece = part->textPrefix(context, limit - m_scratch.size());
            // Cut again because a part may return more than it was asked for; the default
            // textPrefix() returns the whole text.
            m_scratch.append(piece.data(), std::min(piece.size(), limit - m_scratch.size()));
        }
        return m_scratch;
    }

  private:
    // a + b + c becomes one node with three parts.
    void append(NodePtr part) {
        // Works for either operand, so a + (b + c) also becomes flat. One level is enough, since
        // the inner node flattened its own operands when it was built. Its parts are moved out,
        // and the emptied node goes away with the parameter.
        if (auto* concat = dynamic_cast<ConcatNode*>(part.get())) {
            for (NodePtr& inner : concat->m_parts) {
                m_parts.push_back(std::move(inner));
            }
        } else {
            m_parts.push_back(std::move(part));
        }
    }

    std::vector<NodePtr> m_parts;
    mutable std::string m_scratch;
};

class ArithmeticNode final : public Node {
  public:
    ArithmeticNode(char op, NodePtr left, NodePtr right)
        : Node(ValueType::Number), m_op(op), m_left(std::move(left)), m_right(std::move(right)) {}
    double number(const EvalContext& context) const override {
        const double a = m_left->number(context);
        const double b = m_right->number(context);
        // Any operator other than '+' subtracts, so the caller must pass only '+' or '-'.
        return m_op == '+' ? a + b : a - b;
    }

  private:
    char m_op;
    NodePtr m_left;
    NodePtr m_right;
};

class NegateNode final : public Node {
  public:
    explicit NegateNode(NodePtr operand) : Node(ValueType::Number), m_operand(std::move(operand)) {}
    double number(const EvalContext& context) const override { return -m_operand->number(context); }

  private:
    NodePtr m_operand;
};

// Uses nothing but == and <, so one template serves numbers, logical values and texts. For logical
// values false is less than true.
template <typename T>
bool compareValues(Compare op, const T& a, const T& b) {
    switch (op) {
        case Compare::Equal:
            return a == b;
        case Compare::NotEqual:
            return !(a == b);
        case Compare::Less:
            return a < b;
        case Compare::LessEqual:
            return a < b || a == b;
        case Compare::Greater:
            return b < a;
        case Compare::GreaterEqual:
            return b < a || a == b;
    }
    return false;
}

class ComparisonNode final : public Node {
  public:
    ComparisonNode(Compare op, NodePtr left, NodePtr right)
        : Node(ValueType::Logical), m_op(op), m_left(std::move(left)), m_right(std::move(right)) {
        // A memo on the left is a view of the mapped memo file; reading the
        // right may map the file anew (it has grown), so then the left is copied.
        m_copyLeft = dynamic_cast<const MemoField*>(m_left.get()) != nullptr &&
                     dynamic_cast<const TextConstant*>(m_right.get()) == nullptr &&
                     dynamic_cast<const TextField*>(m_right.get()) == nullptr;
    }

    // The left operand's type decides how both sides are read. The right one must have the same
    // type, which is settled at parsing; a node of another type would just return its default
    // value.
    bool logical(const EvalContext& context) const override {
        switch (m_left->type()) {
            case ValueType::Number:
                return compareValues(m_op, m_left->number(context), m_right->number(context));
            case ValueType::Logical:
                return compareValues(m_op, m_left->logical(context), m_right->logical(context));
            case ValueType::Text:
                break;
        }
        std::string_view a = m_left->text(context);
        // A constant or a table field on the right reads no memo, so the view of a left memo
        // survives it and a possibly long copy is saved.
        if (m_copyLeft) {
            m_leftCopy.assign(a.data(), a.size());
            a = m_leftCopy;
        }
        const std::string_view b = m_right->text(context);
        if (m_op == Compare::Equal || m_op == Compare::NotEqual) {
            // Without SET EXACT, a text equals another that it begins with.
            const bool equal = a.substr(0, b.size()) == b;
            // The rule is not symmetric: "ABC" = "AB" holds and "AB" = "ABC" does not. An empty
            // right side equals every text.
            return m_op == Compare::Equal ? equal : !equal;
        }
        // Ordering looks at the whole texts, so "AB" is less than "ABC". Bytes compare as
        // unsigned, which puts those from 0x80 up after all ASCII characters.
        return compareValues(m_op, a, b);
    }

    // Recognises the field on either side, so both F = 5 and 5 = F qualify for a field F. On false
    // the two output arguments are left untouched.
    bool fieldEqualsConstant(int& field, double& value) const override {
        if (m_op != Compare::Equal || m_left->type() != ValueType::Number) {
            return false;
        }
        const Node* a = m_left.get();
        const Node* b = m_right.get();
        // If the left side is no number field, the right one is tried in its place. Two fields or
        // two constants fail the test that follows.
        if (dynamic_cast<const NumberField*>(a) == nullptr) {
            std::swap(a, b);
        }
        const auto* f = dynamic_cast<const NumberField*>(a);
        const auto* c = dynamic_cast<const NumberConstant*>(b);
        if (f == nullptr || c == nullptr) {
            return false;
        }
        field = f->index();
        value = c->value();
        return true;
    }

  private:
    Compare m_op;
    NodePtr m_left;
    NodePtr m_right;
    bool m_copyLeft = false;
    mutable std::string m_leftCopy;
};

class ContainsNode final : public Node {
  public:
    ContainsNode(NodePtr needle, NodePtr haystack, bool fold, const TextCase& textCase)
        : Node(ValueType::Logical),
          m_needle(std::move(needle)),
          m_haystack(std::move(haystack)),
          m_fold(fold),
          m_case(textCase) {
        // A constant needle is the same for every record, so its search is prepared once here. The
        // fold flag and the TextCase are already set by the initialiser list.
        if (auto* constant = dynamic_cast<const TextConstant*>(m_needle.get())) {
            m_search = std::make_unique<TextSearch>(constant->value(), m_fold, m_case);
        }
    }
    bool logical(const EvalContext& context) const override {
        if (m_search) {
            return m_search->containedIn(m_haystack->text(context));
        }
        const std::string_view needle = m_needle->text(context);
        m_needleCopy.assign(needle.data(), needle.size());  // the haystack may reuse a buffer
        // The needle may differ from record to record, so the search is built afresh on each
        // evaluation.
        return TextSearch(m_needleCopy, m_fold, m_case).containedIn(m_haystack->text(context));
    }

  private:
    NodePtr m_needle;
    NodePtr m_haystack;
    bool m_fold;
    const TextCase& m_case;
    std::unique_ptr<TextSearch> m_search;
    mutable std::string m_needleCopy;
};

class AndNode final : public Node {
  public:
    AndNode(NodePtr left, NodePtr right)
        : Node(ValueType::Logical), m_left(std::move(left)), m_right(std::move(right)) {}
    bool logical(const EvalContext& context) const override {
        // The right side is not evaluated when the left is false, so a cheap test placed first can
        // save a memo read on the right. OrNode does the same when its left is true.
        return m_left->logical(context) && m_right->logical(context);
    }

  private:
    NodePtr m_left;
    NodePtr m_right;
};

class OrNode final : public Node {
  public:
    OrNode(NodePtr left, NodePtr right)
        : Node(ValueType::Logical), m_left(std::move(left)), m_right(std::move(right)) {}
    bool logical(const EvalContext& context) const override {
        return m_left->logical(context) || m_right->logical(context);
    }

  private:
    NodePtr m_left;
    NodePtr m_right;
};

class NotNode final : public Node {
  public:
    explicit NotNode(NodePtr operand) : Node(ValueType::Logical), m_operand(std::move(operand)) {}
    bool logical(const EvalContext& context) const override { return !m_operand->logical(context); }

  private:
    NodePtr m_operand;
};

}  // namespace

NodePtr makeTextConstant(std::string value) {
    return std::make_unique<TextConstant>(std::move(value));
}
NodePtr makeNumberConstant(double value) {
    return std::make_unique<NumberConstant>(value);
}
NodePtr makeLogicalConstant(bool value) {
    return std::make_unique<LogicalConstant>(value);
}

// Index is the field's position as the caller counts it and is later handed back by
// fieldEqualsConstant(). Memos count as text, so they can be joined, compared and searched like
// character fields.
NodePtr makeFieldNode(const FieldLayout& field, int index) {
    switch (field.def.type) {
        case FieldType::Numeric:
        case FieldType::Float:
            return std::make_unique<NumberField>(ValueType::Number, field, index);
        case FieldType::Logical:
            return std::make_unique<LogicalField>(ValueType::Logical, field, index);
        case FieldType::Memo:
            return std::make_unique<MemoField>(ValueType::Text, field, index);
        case FieldType::Character:
        case FieldType::Date:
            break;
    }
    // A date reads as its stored text, YYYYMMDD, which sorts and compares correctly.
    return std::make_unique<TextField>(ValueType::Text, field, index);
}

NodePtr makeUpper(NodePtr text, const TextCase& textCase) {
    return std::make_unique<UpperNode>(std::move(text), textCase);
}
NodePtr makeStr(NodePtr number, NodePtr width, NodePtr decimals) {
    return std::make_unique<StrNode>(std::move(number), std::move(width), std::move(decimals));
}
NodePtr makeConcat(NodePtr left, NodePtr right) {
    return std::make_unique<ConcatNode>(std::move(left), std::move(right));
}
NodePtr makeArithmetic(char op, NodePtr left, NodePtr right) {
    return std::make_unique<ArithmeticNode>(op, std::move(left), std::move(right));
}
NodePtr makeNegate(NodePtr number) {
    // Folding the minus sign into the constant lets F = -5 still be seen as a field compared with
    // a constant; a NegateNode there would hide it from fieldEqualsConstant().
    if (auto* constant = dynamic_cast<NumberConstant*>(number.get())) {
        return makeNumberConstant(-constant->value());
    }
    return std::make_unique<NegateNode>(std::move(number));
}
NodePtr makeComparison(Compare op, NodePtr left, NodePtr right) {
    return std::make_unique<ComparisonNode>(op, std::move(left), std::move(right));
}
// Only an UPPER at the very top of the haystack is taken off; one deeper inside, as in a join, is
// evaluated as usual. Taking it off avoids building a capitalised copy of the text for each
// record.
NodePtr makeContains(NodePtr needle, NodePtr haystack, const TextCase& textCase) {
    // 'X' $ UPPER(field) searches the field itself, folding as it compares.
    if (auto* upper = dynamic_cast<UpperNode*>(haystack.get())) {
        // The operand moves into the new node, and the hollow UpperNode is destroyed with the
        // haystack parameter.
        return std::make_unique<ContainsNode>(std::move(needle), upper->release(), true, textCase);
    }
    return std::make_unique<ContainsNode>(std::move(needle), std::move(haystack), false, textCase);
}
NodePtr makeAnd(NodePtr left, NodePtr right) {
    return std::make_unique<AndNode>(std::move(left), std::move(right));
}
NodePtr makeOr(NodePtr left, NodePtr right) {
    return std::make_unique<OrNode>(std::move(left), std::move(right));
}
NodePtr makeNot(NodePtr operand) {
    return std::make_unique<NotNode>(std::move(operand));
}

}  // namespace xbase::detail
