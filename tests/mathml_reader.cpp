// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#include "mathml_reader.h"

#include <cctype>
#include <cstdint>
#include <stdexcept>

namespace testing_support {
namespace {

// Reads MathML back into the plain notation in two stages. XmlParser turns the text into a tree of
// XmlElement by recursive descent, with pos_ as its cursor; RowReader then walks the children of
// one row with its own index and produces the notation as it goes. MathmlToPlain joins them: it
// checks the root, reads the left side and the equals sign, then either the rest of the row or the
// two rows of a fraction. The order matters, since Left, Next and Formula consume elements and
// each starts where the last one stopped.
[[noreturn]] void Fail(const std::string& why) { throw std::invalid_argument(why); }

// References must become the same bytes that the operator constants below hold, or no comparison
// would match. U+2061 takes the three-byte branch: 0xE0 | 2, 0x80 | 1, 0x80 | 0x21, that is E2 81
// A1.
void AppendUtf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

class XmlParser {
 public:
  explicit XmlParser(std::string_view xml) : xml_(xml) {}

  // The root must start at index 0 and end at the last byte, so blanks around it are rejected too.
  XmlElement Document() {
    XmlElement root = Element();
    if (pos_ != xml_.size()) Fail("text after the root element at " + std::to_string(pos_));
    return root;
  }

 private:
  bool AtEnd() const { return pos_ >= xml_.size(); }
  char Peek() const { return AtEnd() ? '\0' : xml_[pos_]; }
  void Expect(char c) {
    if (Peek() != c) Fail(std::string("'") + c + "' expected at " + std::to_string(pos_));
    ++pos_;
  }
  void SkipBlanks() {
    while (!AtEnd() && std::isspace(static_cast<unsigned char>(Peek()))) ++pos_;
  }

  std::string Name() {
    const std::size_t start = pos_;
    while (!AtEnd() && (std::isalnum(static_cast<unsigned char>(Peek())) || Peek() == ':' ||
                        Peek() == '-' || Peek() == '_'))
      ++pos_;
    if (pos_ == start) Fail("a name expected at " + std::to_string(pos_));
    return std::string(xml_.substr(start, pos_ - start));
  }

  // Text up to `stop`, with the five entities and numeric references decoded.
  std::string Text(char stop) {
    std::string text;
    // Stops in front of `stop` without consuming it. At the end of the input it returns what it
    // has, and the caller fails: Expect for an attribute's closing quote, the AtEnd check in
    // Element for content.
    while (!AtEnd() && Peek() != stop) {
      const char c = xml_[pos_];
      if (c == '<' || c == '>') Fail("a bare < or > in text at " + std::to_string(pos_));
      if (c != '&') {
        text += c;
        ++pos_;
        continue;
      }
      const std::size_t semicolon = xml_.find(';', pos_);
      if (semicolon == std::string_view::npos) Fail("an unterminated reference");
      // For &#x2061; this is #x2061, without the ampersand and the semicolon. The hexadecimal test
      // below must precede the decimal one, since both forms start with #.
      const std::string_view ref = xml_.substr(pos_ + 1, semicolon - pos_ - 1);
      pos_ = semicolon + 1;
      if (ref == "lt") text += '<';
      else if (ref == "gt") text += '>';
      else if (ref == "amp") text += '&';
      else if (ref == "quot") text += '"';
      else if (ref == "apos") text += '\'';
      else if (ref.size() > 2 && ref[0] == '#' && ref[1] == 'x')
        AppendUtf8(text, static_cast<std::uint32_t>(std::stoul(std::string(ref.substr(2)), nullptr, 16)));
      else if (ref.size() > 1 && ref[0] == '#')
        AppendUtf8(text, static_cast<std::uint32_t>(std::stoul(std::string(ref.substr(1)), nullptr, 10)));
      else Fail("an unknown entity &" + std::string(ref) + ";");
    }
    return text;
  }

  // Reads one element from its opening bracket to just past its end and calls itself for children,
  // so on return pos_ is where the parent continues.
  XmlElement Element() {
    Expect('<');
    XmlElement element;
    element.name = Name();
    for (;;) {
      SkipBlanks();
      if (Peek() == '/') {
        ++pos_;
        Expect('>');
        return element;
      }
      if (Peek() == '>') {
        ++pos_;
        break;
      }
      std::string attribute = Name();
      Expect('=');
      Expect('"');
      std::string value = Text('"');
      Expect('"');
      // emplace does not overwrite an existing key and reports false, which is how a repeated
      // attribute is noticed.
      if (!element.attributes.emplace(std::move(attribute), std::move(value)).second)
        Fail("a repeated attribute in <" + element.name + ">");
    }
    for (;;) {
      if (AtEnd()) Fail("<" + element.name + "> is not closed");
      // Tested before the single opening bracket below, which would otherwise take a closing tag
      // for a child.
      if (xml_.substr(pos_).starts_with("</")) {
        pos_ += 2;
        if (Name() != element.name) Fail("</...> does not close <" + element.name + ">");
        SkipBlanks();
        Expect('>');
        break;
      }
      if (Peek() == '<') {
        element.children.push_back(Element());
      } else {
        element.text += Text('<');
      }
    }
    // Blanks between child elements are layout and are dropped; anything else there is mixed
    // content. An element thus ends up with children or with text, not both.
    if (!element.children.empty()) {
      for (char c : element.text) {
        if (!std::isspace(static_cast<unsigned char>(c)))
          Fail("text beside elements in <" + element.name + ">");
      }
      element.text.clear();
    }
    return element;
  }

  // A view: the input must outlive the parser, while the resulting tree owns copies of its
  // strings.
  std::string_view xml_;
  std::size_t pos_ = 0;
};

// The operators, as UTF-8.
const std::string kApply = "\u2061";
const std::string kInvisibleTimes = "\u2062";
const std::string kMinus = "\u2212";
const std::string kDot = "\u22C5";

bool IsName(const std::string& text) {
  return text == "cos" || text == "sin" || text == "tn" || text == "ctg";
}

// Checks only the name and the lack of children; callers compare the text, and attributes such as
// rspace are not looked at.
void ExpectLeaf(const XmlElement& e, const char* name) {
  if (e.name != name) Fail("<" + std::string(name) + "> expected, not <" + e.name + ">");
  if (!e.children.empty()) Fail("<" + e.name + "> holds elements");
}

// True for 10, false for an empty text, 0 and 07, because a leading zero is refused.
bool IsDigits(const std::string& text) {
  if (text.empty() || text[0] == '0') return false;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// Borrows the child list, which must outlive it. The references that Next returns point into that
// list and stay valid as the index moves on.
class RowReader {
 public:
  explicit RowReader(const std::vector<XmlElement>& items) : items_(items) {}

  bool AtEnd() const { return i_ >= items_.size(); }
  const XmlElement& Peek() const {
    if (AtEnd()) Fail("the row ends too early");
    return items_[i_];
  }
  const XmlElement& Next() {
    const XmlElement& e = Peek();
    ++i_;
    return e;
  }

  // <mo>&#x2061;</mo><mi>x</mi>: a name applied to x.
  void ExpectAppliedToX() {
    const XmlElement& apply = Next();
    ExpectLeaf(apply, "mo");
    if (apply.text != kApply) Fail("a function name must be applied by U+2061");
    const XmlElement& x = Next();
    ExpectLeaf(x, "mi");
    if (x.text != "x") Fail("the argument must be x, not " + x.text);
  }

  // The left side: "cos(3x)" from <mi>cos</mi>, U+2061, <mrow>3, U+2062, x</mrow>.
  std::string Left() {
    const XmlElement& name = Next();
    ExpectLeaf(name, "mi");
    if (!IsName(name.text)) Fail("an unknown function " + name.text);
    const XmlElement& apply = Next();
    ExpectLeaf(apply, "mo");
    if (apply.text != kApply) Fail("the function must be applied by U+2061");
    const XmlElement& argument = Next();
    if (argument.name == "mi") {
      ExpectLeaf(argument, "mi");
      if (argument.text != "x") Fail("the argument x expected");
      return name.text + "(x)";
    }
    if (argument.name != "mrow" || argument.children.size() != 3)
      Fail("the argument must be x or <mrow>n, U+2062, x</mrow>");
    const XmlElement& n = argument.children[0];
    ExpectLeaf(n, "mn");
    // n = 1 has a single accepted form, the bare x above, so a row with 1 in it is refused.
    if (!IsDigits(n.text) || n.text == "1") Fail("the argument's n must be 2 or more");
    ExpectLeaf(argument.children[1], "mo");
    if (argument.children[1].text != kInvisibleTimes) Fail("n times x needs U+2062");
    ExpectLeaf(argument.children[2], "mi");
    if (argument.children[2].text != "x") Fail("the argument's x expected");
    return name.text + "(" + n.text + "x)";
  }

  // The rest of the row as formula text.
  std::string Formula() {
    std::string text;
    // Each element is translated on its own and appended: mn 3, mo U+2062, msup of cos and 2, then
    // U+2061 and x give 3*cos^2x. An empty row gives an empty text.
    while (!AtEnd()) {
      const XmlElement& e = Next();
      if (e.name == "mn") {
        ExpectLeaf(e, "mn");
        if (!IsDigits(e.text)) Fail("a number without leading zeros expected, not " + e.text);
        text += e.text;
      } else if (e.name == "mo") {
        ExpectLeaf(e, "mo");
        if (e.text == "+") text += '+';
        else if (e.text == kMinus) text += '-';
        else if (e.text == kInvisibleTimes || e.text == kDot) text += '*';
        else Fail("an unexpected operator \"" + e.text + "\"");
      } else if (e.name == "mi") {
        ExpectLeaf(e, "mi");
        if (!IsName(e.text)) Fail("a function name expected, not " + e.text);
        ExpectAppliedToX();
        // A plain name takes a blank before x, a power below does not: cos x but cos^2x.
        text += e.text + " x";
      } else if (e.name == "msup") {
        if (e.children.size() != 2 || !e.text.empty()) Fail("<msup> needs a base and a power");
        ExpectLeaf(e.children[0], "mi");
        ExpectLeaf(e.children[1], "mn");
        if (!IsName(e.children[0].text)) Fail("a power of an unknown name");
        if (!IsDigits(e.children[1].text) || e.children[1].text == "1")
          Fail("a power of 2 or more expected");
        ExpectAppliedToX();
        text += e.children[0].text + "^" + e.children[1].text + "x";
      } else {
        Fail("an unexpected <" + e.name + "> in a formula");
      }
    }
    return text;
  }

 private:
  const std::vector<XmlElement>& items_;
  std::size_t i_ = 0;
};

std::string FormulaOfRow(const XmlElement& row) {
  if (row.name != "mrow") Fail("a part of a fraction must be an <mrow>");
  RowReader reader(row.children);
  return reader.Formula();
}

}  // namespace

XmlElement ParseXml(std::string_view xml) { return XmlParser(xml).Document(); }

std::string MathmlToPlain(std::string_view mathml) {
  // Kept in a variable because the RowReader below refers to its children.
  const XmlElement math = ParseXml(mathml);
  if (math.name != "math") Fail("the root must be <math>");
  const std::map<std::string, std::string> attributes{
      {"xmlns", "http://www.w3.org/1998/Math/MathML"}, {"display", "block"}};
  // Map equality demands exactly these two, in either order; an extra attribute fails as well.
  if (math.attributes != attributes) Fail("<math> needs the MathML namespace and display=block");
  if (math.children.size() != 1 || math.children[0].name != "mrow")
    Fail("<math> must hold exactly one <mrow>");
  RowReader row(math.children[0].children);
  std::string text = row.Left();
  const XmlElement& equals = row.Next();
  ExpectLeaf(equals, "mo");
  if (equals.text != "=") Fail("\"=\" expected after the left side");
  text += " = ";
  // AtEnd must be asked first, since Peek throws on a finished row.
  if (!row.AtEnd() && row.Peek().name == "mfrac") {
    const XmlElement& fraction = row.Next();
    if (!row.AtEnd()) Fail("nothing may follow the fraction");
    if (fraction.children.size() != 2) Fail("<mfrac> needs a numerator and a denominator");
    // The markup holds no parentheses; they are added here from the fraction's structure.
    return text + "(" + FormulaOfRow(fraction.children[0]) + ")/(" +
           FormulaOfRow(fraction.children[1]) + ")";
  }
  return text + row.Formula();
}

}  // namespace testing_support
