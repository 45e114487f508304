// The nodes of an expression tree (see expression.h). Each node keeps its own
// scratch text, so evaluating a record allocates nothing once the buffers
// have grown to the longest value seen.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "xbase/expression.h"
#include "xbase/text_search.h"

namespace xbase::detail {

using NodePtr = std::unique_ptr<Node>;

NodePtr makeTextConstant(std::string value);
NodePtr makeNumberConstant(double value);
NodePtr makeLogicalConstant(bool value);
NodePtr makeFieldNode(const FieldLayout& field, int index);
NodePtr makeUpper(NodePtr text, const TextCase& textCase);
NodePtr makeStr(NodePtr number, NodePtr width, NodePtr decimals);
NodePtr makeConcat(NodePtr left, NodePtr right);
NodePtr makeArithmetic(char op, NodePtr left, NodePtr right);
NodePtr makeNegate(NodePtr number);
enum class Compare { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };
NodePtr makeComparison(Compare op, NodePtr left, NodePtr right);
NodePtr makeContains(NodePtr needle, NodePtr haystack, const TextCase& textCase);
NodePtr makeAnd(NodePtr left, NodePtr right);
NodePtr makeOr(NodePtr left, NodePtr right);
NodePtr makeNot(NodePtr operand);

}  // namespace xbase::detail
