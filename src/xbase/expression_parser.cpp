// Recursive descent over the grammar, loosest first:
//   or      := and { .OR. and }
//   and     := not { .AND. not }
//   not     := .NOT. not | compare
//   compare := sum [ (= <> # != < <= > >= $) sum ]
//   sum     := unary { (+ -) unary }
//   unary   := - unary | + unary | primary
//   primary := literal | number | .T. | .F. | field | NAME ( args ) | ( or )
#include <charconv>
#include <cmath>

#include "xbase/ascii_case.h"
#include "xbase/expression.h"
#include "xbase/expression_nodes.h"

namespace xbase::detail {

namespace {

// A token's payload sits beside it in the parser: Name and Text leave theirs in m_text, Number in
// m_number. True and False carry their value in the kind itself, and the remaining kinds need
// nothing more.
enum class Token {
    End,
    Name,
    Number,
    Text,
    True,
    False,
    And,
    Or,
    Not,
    LeftParen,
    RightParen,
    Comma,
    Plus,
    Minus,
    Dollar,
    Equal,
    NotEqual,
    Less,
    LessEqual,
    Greater,
    GreaterEqual,
};

// The ranges are plain ASCII, so the answer does not depend on the locale, and a byte above 127 is
// not a letter. The underscore counts, which lets a name begin with one.
bool isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// How deep an expression tree may grow (parentheses, calls, .NOT. and signs,
// and operators in a row). Parsing, evaluating and freeing a tree recurse
// through it, so a tree of any depth would end in a stack overflow; no
// expression anyone writes comes near this.
constexpr int kMostDepth = 200;

// Turns one source text into a tree in a single pass. A parse function is entered with m_token on
// the first token of its construct and returns with m_token on the first token after it. A null
// NodePtr means that fail() has already stored the reason in m_status, so callers just pass the
// null upward. The read position is not rewound between calls, so a Parser serves one parse.
class Parser {
  public:
    Parser(std::string_view source, const std::vector<FieldLayout>& fields,
           const TextCase& textCase)
        : m_source(source), m_fields(fields), m_case(textCase) {}

    // Has its final value once parse() has returned, because parseName() sets the flag as it meets
    // the fields.
    bool readsMemos() const { return m_readsMemos; }

    // Loads the first token, lets parseOr() build the tree and hands it over only when the whole
    // source was used up. On failure out is left untouched and the stored status is returned.
    Status parse(NodePtr& out) {
        if (!next()) {
            return m_status;
        }
        NodePtr root = parseOr();
        if (!root) {
            return m_status;
        }
        // parseOr() stops at the first token it has no use for, so leftovers must be caught here.
        // For "A B" it returns the node for A with B still waiting, and without this test B would
        // be silently dropped.
        if (m_token != Token::End) {
            fail("unexpected " + describe() + " after the end of the expression");
            return m_status;
        }
        out = std::move(root);
        return Status();
    }

  private:
    // The lexer: one token of look-ahead in m_token, its text in m_text.
    bool next() {
        while (m_at < m_source.size() && (m_source[m_at] == ' ' || m_source[m_at] == '\t')) {
            ++m_at;
        }
        m_start = m_at;
        if (m_at >= m_source.size()) {
            m_token = Token::End;
            return true;
        }
        const char c = m_source[m_at];
        // A text runs to the first matching closing character and has no escapes, so a quote
        // inside it must be a different one from the delimiter, as in "it's". For 'ab' at position
        // 0, end is 3, the length is 3 - 0 - 1 = 2 and m_at becomes 4. An empty pair of quotes
        // gives an empty text.
        if (c == '\'' || c == '"' || c == '[') {
            const char close = c == '[' ? ']' : c;
            const std::size_t end = m_source.find(close, m_at + 1);
            if (end == std::string_view::npos) {
                failLexer(std::string("the text that starts here has no closing ") + close);
                return false;
            }
            m_text = std::string(m_source.substr(m_at + 1, end - m_at - 1));
            m_at = end + 1;
            m_token = Token::Text;
            return true;
        }
        // Must come before the test for a lone dot below: a dot followed by a digit starts a
        // number such as .5, while a dot followed by a letter starts a word such as .AND.
        if (isDigit(c) || (c == '.' && m_at + 1 < m_source.size() && isDigit(m_source[m_at + 1]))) {
            std::size_t end = m_at;
            while (end < m_source.size() && isDigit(m_source[end])) {
                ++end;
            }
            if (end < m_source.size() && m_source[end] == '.') {
                ++end;
                while (end < m_source.size() && isDigit(m_source[end])) {
                    ++end;
                }
            }
            // The scan above has fixed where the number ends, and from_chars sees nothing beyond
            // it. An exponent is therefore not part of a number: 1e5 gives the number 1 and then
            // the name e5, which the parser refuses. from_chars ignores the locale, so the decimal
            // separator is a point everywhere; a value outside the range of double fails here.
            const auto result =
                std::from_chars(m_source.data() + m_at, m_source.data() + end, m_number);
            if (result.ec != std::errc()) {
                failLexer("this number cannot be read");
                return false;
            }
            m_at = end;
            m_token = Token::Number;
            return true;
        }
        if (c == '.') {
            std::size_t end = m_at + 1;
            while (end < m_source.size() && isLetter(m_source[end])) {
                ++end;
            }
            // A dotted word needs its closing dot and at least one letter between the dots. ".AND"
            // without the second dot and ".." both drop through to the lone-dot failure.
            if (end < m_source.size() && m_source[end] == '.' && end > m_at + 1) {
                // Upper-casing first makes .and. and .And. the same operator as .AND.
                const std::string word = upperAscii(m_source.substr(m_at + 1, end - m_at - 1));
                m_at = end + 1;
                if (word == "AND") {
                    m_token = Token::And;
                } else if (word == "OR") {
                    m_token = Token::Or;
                } else if (word == "NOT") {
                    m_token = Token::Not;
                } else if (word == "T" || word == "Y") {
                    m_token = Token::True;
                } else if (word == "F" || word == "N") {
                    m_token = Token::False;
                } else {
                    m_at = m_start;
                    failLexer("unknown operator ." + word + ".");
                    return false;
                }
                return true;
            }
            failLexer("a lone '.'");
            return false;
        }
        if (isLetter(c)) {
            std::size_t end = m_at;
            while (end < m_source.size() && (isLetter(m_source[end]) || isDigit(m_source[end]))) {
                ++end;
            }
            m_text = std::string(m_source.substr(m_at, end - m_at));
            m_at = end;
            m_token = Token::Name;
            return true;
        }
        // One character of look-ahead tells < from <= and <>. At the end of the source it is '\0',
        // which matches none of the second characters tested below.
        const char after = m_at + 1 < m_source.size() ? m_source[m_at + 1] : '\0';
        // Steps over one character for all operators; the two-character ones step once more in
        // their own case.
        m_at += 1;
        switch (c) {
            case '(':
                m_token = Token::LeftParen;
                return true;
            case ')':
                m_token = Token::RightParen;
                return true;
            case ',':
                m_token = Token::Comma;
                return true;
            case '+':
                m_token = Token::Plus;
                return true;
            case '-':
                m_token = Token::Minus;
                return true;
            case '$':
                m_token = Token::Dollar;
                return true;
            case '#':
                m_token = Token::NotEqual;
                return true;
            case '=':
                if (after == '=') {
                    m_at += 1;  // == : exact equality is not offered; read as =
                }
                m_token = Token::Equal;
                return true;
            case '!':
                if (after == '=') {
                    m_at += 1;
                    m_token = Token::NotEqual;
                } else {
                    // A '!' without '=' after it is the same token as .NOT., so it also binds as
                    // loosely: !A = B negates the whole comparison.
                    m_token = Token::Not;
                }
                return true;
            case '<':
                if (after == '>') {
                    m_at += 1;
                    m_token = Token::NotEqual;
                } else if (after == '=') {
                    m_at += 1;
                    m_token = Token::LessEqual;
                } else {
                    m_token = Token::Less;
                }
                return true;
            case '>':
                if (after == '=') {
                    m_at += 1;
                    m_token = Token::GreaterEqual;
                } else {
                    m_token = Token::Greater;
                }
                return true;
            default:
                break;
        }
        // No token was made, so the step taken before the switch is undone.
        m_at = m_start;
        failLexer(std::string("the character '") + c + "' is not understood");
        return false;
    }

    // Quotes the current token as it was typed, cut from the source between m_start and m_at, so a
    // message shows the user's own spelling and case.
    std::string describe() const {
        if (m_token == Token::End) {
            return "end of the expression";
        }
        // Built by appending: GCC 12 at -O3 warns falsely on "'" + text + "'".
        std::string text = "'";
        text.append(m_source.substr(m_start, m_at - m_start));
        text.push_back('\'');
        return text;
    }

    // The first failure is the one reported.
    void fail(const std::string& why) {
        // Failures are noted while the parse unwinds, and a later one is often just a result of
        // the first, so once the status is bad it is kept. The position is that of the current
        // token, counted from 1. A wrong type is noticed after the operand has been read, so
        // UPPER(5) reports position 9, just past its 8 characters.
        if (m_status.ok()) {
            m_status =
                Status::malformed("Expression error at position " + std::to_string(m_start + 1) +
                                  " of \"" + std::string(m_source) + "\": " + why);
        }
    }
    void failLexer(const std::string& why) { fail(why); }
    // Lets a parse function record a failure and return the null that signals it in one statement.
    NodePtr failed(const std::string& why) {
        fail(why);
        return nullptr;
    }

    static const char* typeName(ValueType type) {
        switch (type) {
            case ValueType::Text:
                return "a text";
            case ValueType::Number:
                return "a number";
            case ValueType::Logical:
                return "a logical value";
        }
        // Reached only for a value outside the listed enumerators; the function still has to
        // return something.
        return "a value";
    }

    // One level deeper until the scope ends; false (and the parse fails) past kMostDepth.
    class Level {
      public:
        explicit Level(Parser& parser) : m_parser(parser), m_saved(parser.m_depth) {}
        ~Level() { m_parser.m_depth = m_saved; }
        Level(const Level&) = delete;
        Level& operator=(const Level&) = delete;
        bool deeper() {
            // Depth 200 is accepted and 201 fails. The outermost parseOr() takes one level and a
            // parenthesis one more through its own parseOr(), so 199 nested parentheses pass and
            // the 200th is refused. A call takes two, one in parseCall() and one for its argument.
            if (++m_parser.m_depth <= kMostDepth) {
                return true;
            }
            m_parser.fail("the expression is nested too deeply (more than " +
                          std::to_string(kMostDepth) + " levels)");
            return false;
        }

      private:
        Parser& m_parser;
        int m_saved;
    };

    // Passes the node through if its type fits, and otherwise records a failure, destroys the node
    // and returns null. A null input comes back as null without a new message, so the result of a
    // parse function can be fed in directly.
    NodePtr expect(NodePtr node, ValueType type, const char* where) {
        if (node && node->type() != type) {
            return failed(std::string(where) + " needs " + typeName(type) + ", not " +
                          typeName(node->type()));
        }
        return node;
    }

    NodePtr parseOr() {
        // This is the point where parentheses and arguments re-enter the grammar, so a level is
        // taken at once here and not just per operator.
        Level level(*this);
        if (!level.deeper()) {
            return nullptr;
        }
        NodePtr left = parseAnd();
        while (left && m_token == Token::Or) {
            // Adds a level per operator, since the left operand sinks one node deeper with each
            // turn of the loop. A .OR. B .OR. C becomes (A .OR. B) .OR. C.
            if (!level.deeper() || !next()) {
                return nullptr;
            }
            NodePtr right = parseAnd();
            // Types are checked only when an operator is present; a lone operand of another type
            // passes through untouched, which is how a text or a number gets out of parseOr().
            left = expect(std::move(left), ValueType::Logical, ".OR.");
            right = expect(std::move(right), ValueType::Logical, ".OR.");
            if (!left || !right) {
                return nullptr;
            }
            left = makeOr(std::move(left), std::move(right));
        }
        return left;
    }

    NodePtr parseAnd() {
        // Takes no level on entry. It is here so that levels added per operator in the loop are
        // given back on return.
        Level level(*this);
        NodePtr left = parseNot();
        while (left && m_token == Token::And) {
            if (!level.deeper() || !next()) {
                return nullptr;
            }
            NodePtr right = parseNot();
            left = expect(std::move(left), ValueType::Logical, ".AND.");
            right = expect(std::move(right), ValueType::Logical, ".AND.");
            if (!left || !right) {
                return nullptr;
            }
            left = makeAnd(std::move(left), std::move(right));
        }
        return left;
    }

    NodePtr parseNot() {
        // Recurses into itself, so .NOT. .NOT. A is accepted, and ends in parseCompare(), so .NOT.
        // A = B means .NOT. (A = B).
        if (m_token == Token::Not) {
            Level level(*this);
            if (!level.deeper() || !next()) {
                return nullptr;
            }
            NodePtr operand = expect(parseNot(), ValueType::Logical, ".NOT.");
            return operand ? makeNot(std::move(operand)) : nullptr;
        }
        return parseCompare();
    }

    NodePtr parseCompare() {
        NodePtr left = parseSum();
        if (!left) {
            return nullptr;
        }
        // Kept in a local because next() overwrites m_token before the operator is used.
        const Token op = m_token;
        if (op != Token::Dollar && op != Token::Equal && op != Token::NotEqual &&
            op != Token::Less && op != Token::LessEqual && op != Token::Greater &&
            op != Token::GreaterEqual) {
            return left;
        }
        if (!next()) {
            return nullptr;
        }
        NodePtr right = parseSum();
        if (!right) {
            return nullptr;
        }
        // The left side is the text looked for and the right side the text searched: 'AB' $ NAME
        // asks whether NAME contains AB. Swapping the arguments would still compile, as both are
        // text nodes.
        if (op == Token::Dollar) {
            left = expect(std::move(left), ValueType::Text, "$");
            right = expect(std::move(right), ValueType::Text, "$");
            if (!left || !right) {
                return nullptr;
            }
            return makeContains(std::move(left), std::move(right), m_case);
        }
        // There is no conversion between types, so a number is not compared with a text. Both
        // pointers are known to be non-null here.
        if (left->type() != right->type()) {
            return failed(std::string("cannot compare ") + typeName(left->type()) + " with " +
                          typeName(right->type()));
        }
        // Equal is the starting value because Token::Equal falls into the default branch of the
        // switch; Dollar has already returned.
        Compare compare = Compare::Equal;
        switch (op) {
            case Token::NotEqual:
                compare = Compare::NotEqual;
                break;
            case Token::Less:
                compare = Compare::Less;
                break;
            case Token::LessEqual:
                compare = Compare::LessEqual;
                break;
            case Token::Greater:
                compare = Compare::Greater;
                break;
            case Token::GreaterEqual:
                compare = Compare::GreaterEqual;
                break;
            default:
                break;
        }
        if (left->type() == ValueType::Logical && compare != Compare::Equal &&
            compare != Compare::NotEqual) {
            return failed("logical values can only be compared for equality");
        }
        NodePtr result = makeComparison(compare, std::move(left), std::move(right));
        // Without this test A = B = C would still be refused further up, but only as an unexpected
        // '='. Parentheses remain possible: (A = B) = .T. compares two logical values.
        if (m_token == Token::Dollar || m_token == Token::Equal || m_token == Token::NotEqual ||
            m_token == Token::Less || m_token == Token::LessEqual || m_token == Token::Greater ||
            m_token == Token::GreaterEqual) {
            return failed("comparisons cannot be chained; use .AND.");
        }
        return result;
    }

    NodePtr parseSum() {
        Level level(*this);
        NodePtr left = parseUnary();
        // The loop groups to the left, which matters for subtraction: 10 - 3 - 2 is built as (10 -
        // 3) - 2 and gives 5, not 9.
        while (left && (m_token == Token::Plus || m_token == Token::Minus)) {
            const Token op = m_token;
            if (!level.deeper() || !next()) {
                return nullptr;
            }
            NodePtr right = parseUnary();
            if (!right) {
                return nullptr;
            }
            // What remains after this test is two numbers with either sign, or two texts with a
            // plus. The type of left alone can then choose the node below.
            if (left->type() != right->type() || left->type() == ValueType::Logical ||
                (left->type() == ValueType::Text && op == Token::Minus)) {
                return failed(std::string("cannot ") + (op == Token::Plus ? "add " : "subtract ") +
                              typeName(right->type()) + (op == Token::Plus ? " to " : " from ") +
                              typeName(left->type()));
            }
            if (left->type() == ValueType::Text) {
                left = makeConcat(std::move(left), std::move(right));
            } else {
                left = makeArithmetic(op == Token::Plus ? '+' : '-', std::move(left),
                                      std::move(right));
            }
        }
        return left;
    }

    NodePtr parseUnary() {
        if (m_token == Token::Minus || m_token == Token::Plus) {
            const bool negate = m_token == Token::Minus;
            // Signs can be repeated, as in - - 5, and each one recurses, so each takes a level.
            Level level(*this);
            if (!level.deeper() || !next()) {
                return nullptr;
            }
            NodePtr operand =
                expect(parseUnary(), ValueType::Number, negate ? "a minus sign" : "a plus sign");
            if (!operand) {
                return nullptr;
            }
            // A plus sign leaves no node in the tree; its effect is the check that the operand is
            // a number.
            return negate ? makeNegate(std::move(operand)) : std::move(operand);
        }
        return parsePrimary();
    }

    NodePtr parsePrimary() {
        switch (m_token) {
            case Token::Text: {
                // The node is built before next() because reading the following token can
                // overwrite m_text. The same order holds for m_number and m_token in the cases
                // below.
                NodePtr node = makeTextConstant(m_text);
                return next() ? std::move(node) : nullptr;
            }
            case Token::Number: {
                NodePtr node = makeNumberConstant(m_number);
                return next() ? std::move(node) : nullptr;
            }
            case Token::True:
            case Token::False: {
                NodePtr node = makeLogicalConstant(m_token == Token::True);
                return next() ? std::move(node) : nullptr;
            }
            case Token::LeftParen: {
                if (!next()) {
                    return nullptr;
                }
                // Starts again at the loosest rule, so a group may hold a whole expression. The
                // group gets no node of its own; the shape of the tree keeps the grouping.
                NodePtr inner = parseOr();
                if (!inner) {
                    return nullptr;
                }
                if (m_token != Token::RightParen) {
                    return failed("expected ')' but found " + describe());
                }
                return next() ? std::move(inner) : nullptr;
            }
            case Token::Name:
                return parseName();
            default:
                return failed("expected a value but found " + describe());
        }
    }

    NodePtr parseName() {
        // Copied before next(), which may replace m_text with the following token.
        const std::string name = upperAscii(m_text);
        if (!next()) {
            return nullptr;
        }
        // The next token decides between call and field, so a field that shares its name with a
        // function is still reached when no parenthesis follows. Blanks before the parenthesis
        // make no difference.
        if (m_token == Token::LeftParen) {
            return parseCall(name);
        }
        // Names match without regard to ASCII case, and if two fields share a name the first one
        // wins. The node is given the field's position in the list as well as its layout.
        for (std::size_t i = 0; i < m_fields.size(); ++i) {
            if (upperAscii(m_fields[i].def.name) == name) {
                // Once set the flag stays set, so one memo field anywhere in the expression is
                // enough.
                m_readsMemos = m_readsMemos || m_fields[i].def.type == FieldType::Memo;
                return makeFieldNode(m_fields[i], static_cast<int>(i));
            }
        }
        return failed("the table has no field " + name);
    }

    // Reads the argument list first and looks at the name afterwards, so a mistake inside an
    // argument is reported ahead of an unknown function or a wrong number of arguments.
    NodePtr parseCall(const std::string& name) {
        Level level(*this);
        if (!level.deeper() || !next()) {  // past '('
            return nullptr;
        }
        std::vector<NodePtr> args;
        // An empty list is allowed at this point and left to the count checks below. After a comma
        // another argument must follow, so STR(1,) fails in parsePrimary() on the ')'.
        if (m_token != Token::RightParen) {
            while (true) {
                NodePtr arg = parseOr();
                if (!arg) {
                    return nullptr;
                }
                args.push_back(std::move(arg));
                if (m_token == Token::Comma) {
                    if (!next()) {
                        return nullptr;
                    }
                    continue;
                }
                break;
            }
        }
        if (m_token != Token::RightParen) {
            return failed("expected ')' or ',' but found " + describe());
        }
        if (!next()) {
            return nullptr;
        }
        if (name == "UPPER") {
            if (args.size() != 1) {
                return failed("UPPER takes one text");
            }
            NodePtr text = expect(std::move(args[0]), ValueType::Text, "UPPER");
            return text ? makeUpper(std::move(text), m_case) : nullptr;
        }
        if (name == "STR") {
            if (args.empty() || args.size() > 3) {
                return failed("STR takes a number, and optionally a width and decimals");
            }
            for (NodePtr& arg : args) {
                arg = expect(std::move(arg), ValueType::Number, "STR");
                if (!arg) {
                    return nullptr;
                }
            }
            // A null width or decimals tells makeStr() that the argument was left out. Here null
            // does not mean failure, since the loop above has already turned away failed
            // arguments.
            NodePtr width = args.size() > 1 ? std::move(args[1]) : nullptr;
            NodePtr decimals = args.size() > 2 ? std::move(args[2]) : nullptr;
            return makeStr(std::move(args[0]), std::move(width), std::move(decimals));
        }
        return failed("unknown function " + name + "()");
    }

    // A view and two references, not copies: the source, the field list and the text case must
    // outlive the parser.
    std::string_view m_source;
    const std::vector<FieldLayout>& m_fields;
    const TextCase& m_case;
    std::size_t m_at = 0;
    // Start of the current token, while m_at is already past it; fail() and describe() both depend
    // on this.
    std::size_t m_start = 0;
    Token m_token = Token::End;
    std::string m_text;
    double m_number = 0;
    int m_depth = 0;
    bool m_readsMemos = false;
    Status m_status;
};

}  // namespace

Status Expression::compile(std::string_view source, const std::vector<FieldLayout>& fields,
                           std::unique_ptr<Expression>& out, const TextCase& textCase) {
    // Clears the result first, so after a failed compile the caller holds no expression, not even
    // one left from an earlier call.
    out.reset();
    NodePtr root;
    Parser parser(source, fields, textCase);
    if (Status s = parser.parse(root); !s.ok()) {
        return s;
    }
    // The source is copied into a string of its own, so the text of the expression does not depend
    // on the caller's buffer.
    out.reset(new Expression(std::string(source), std::move(root), parser.readsMemos()));
    return Status();
}

}  // namespace xbase::detail
