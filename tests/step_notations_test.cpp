// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
//
// Every notation of every step, judged with exact values: kelvado-cli --steps
// in unicode and in MathML, each equation turned back into the plain notation
// by a reader written from that notation alone (superscripts, "·", "−", "∑ₖ₌₀ⁿ";
// <msup>, <munderover>, <mfrac>, the invisible operators), then read by
// step_reader at cos x = 3/5, sin x = 4/5 (e^x = 3): every equation must hold,
// and each member must have the value of the same member in the plain text.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "mathml_reader.h"
#include "step_reader.h"

namespace {

using testing_support::EquationsOfLine;
using testing_support::Gaussian;
using testing_support::StepValue;
using testing_support::XmlElement;

std::string Cli(const std::string& arguments) {
  const std::string command = std::string(KELVADO_CLI) + " " + arguments + " 2>&1";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) throw std::runtime_error("cannot run " + command);
  std::string out;
  std::array<char, 65536> buffer{};
  std::size_t got;
  while ((got = fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0) out.append(buffer.data(), got);
  return out;
}

// The plain notations' steps: caption, lines, a blank line between.
std::vector<std::vector<std::string>> Steps(const std::string& text) {
  std::vector<std::vector<std::string>> steps;
  std::istringstream in(text);
  std::string line;
  bool starting = true;
  while (std::getline(in, line)) {
    if (line.empty()) {
      starting = true;
      continue;
    }
    if (starting) steps.push_back({});
    else steps.back().push_back(line);
    starting = false;
  }
  return steps;
}

// --- unicode to plain -------------------------------------------------------

// One UTF-8 character at text[i]; i moved past it.
std::string Next(const std::string& text, std::size_t& i) {
  const unsigned char c = static_cast<unsigned char>(text[i]);
  const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
  std::string one = text.substr(i, n);
  i += n;
  return one;
}

// A raised or lowered character as its plain self, or "" for any other.
std::string Shifted(const std::string& c) {
  static const std::vector<std::pair<std::string, std::string>> kTable = {
      {"⁰", "0"}, {"¹", "1"}, {"²", "2"}, {"³", "3"}, {"⁴", "4"}, {"⁵", "5"}, {"⁶", "6"},
      {"⁷", "7"}, {"⁸", "8"}, {"⁹", "9"}, {"⁺", "+"}, {"⁻", "-"}, {"⁽", "("}, {"⁾", ")"},
      {"ⁱ", "i"}, {"ˣ", "x"}, {"ᵏ", "k"}, {"₀", "0"}, {"₁", "1"}, {"₂", "2"}, {"₃", "3"},
      {"₄", "4"}, {"₅", "5"}, {"₆", "6"}, {"₇", "7"}, {"₈", "8"}, {"₉", "9"}, {"ₖ", "k"},
      {"₌", "="}};
  for (const auto& [from, to] : kTable)
    if (c == from) return to;
  return "";
}

bool Raised(const std::string& c) {
  return !Shifted(c).empty() && c.find("\xE2\x82") == std::string::npos;  // not ₀..₌ (U+2080..)
}

// A run of superscripts as a plain exponent: "^2", "^k", "^(22-k)".
std::string Exponent(const std::string& raised) {
  if (raised.size() == 1 || raised == "k") return "^" + raised;
  bool digits = raised.find_first_not_of("0123456789") == std::string::npos;
  return digits ? "^" + raised : "^(" + raised + ")";
}

// One member of an equation, unicode to plain.
std::string UnicodeToPlain(const std::string& text) {
  std::string out;
  std::size_t i = 0;
  const auto functionName = [&]() {
    for (const std::string name : {"cos", "sin", "ctg", "tn", "cth", "ch", "sh", "th"}) {
      if (out.size() >= name.size() && out.compare(out.size() - name.size(), name.size(), name) == 0) {
        const std::size_t before = out.size() - name.size();
        if (before == 0 || !std::isalpha(static_cast<unsigned char>(out[before - 1]))) return true;
      }
    }
    return false;
  };
  while (i < text.size()) {
    // " + " and " − " between terms; the sum's body ends before them.
    if (text.compare(i, 3, " + ") == 0) { out += "+"; i += 3; continue; }
    if (text.compare(i, 5, " − ") == 0) { out += "-"; i += 5; continue; }
    if (text.compare(i, 2, ", ") == 0) { out += ","; i += 2; continue; }  // inside C(n, k)
    std::size_t at = i;
    const std::string c = Next(text, i);
    if (c == "−") { out += "-"; continue; }
    if (c == "·") { out += "*"; continue; }
    if (c == "∑") {
      // ∑ₖ₌₀ⁿ BODY: the body runs to the next term of the sum it stands in.
      std::string lower, upper;
      std::size_t j = i;
      while (j < text.size()) {
        std::size_t k = j;
        const std::string d = Next(text, k);
        if (Shifted(d).empty() || Raised(d)) break;
        lower += Shifted(d);
        j = k;
      }
      while (j < text.size()) {
        std::size_t k = j;
        const std::string d = Next(text, k);
        if (!Raised(d)) break;
        upper += Shifted(d);
        j = k;
      }
      if (lower.rfind("k=", 0) != 0 || upper.empty() || text.compare(j, 1, " ") != 0)
        throw std::invalid_argument("a sum sign not followed by its limits: " + text);
      ++j;
      int depth = 0;
      std::size_t end = j;
      for (; end < text.size(); ++end) {
        if (text[end] == '(') ++depth;
        if (text[end] == ')') --depth;
        if (depth < 0) break;
        if (depth == 0 && (text.compare(end, 3, " + ") == 0 || text.compare(end, 5, " − ") == 0)) break;
      }
      out += "sum(k=" + lower.substr(2) + ".." + upper + ", " + UnicodeToPlain(text.substr(j, end - j)) + ")";
      i = end;
      continue;
    }
    if (Raised(c)) {
      std::string raised = Shifted(c);
      while (i < text.size()) {
        std::size_t k = i;
        const std::string d = Next(text, k);
        if (!Raised(d)) break;
        raised += Shifted(d);
        i = k;
      }
      // e raised: "eˣ", "e⁻ⁱˣ", "e⁽³⁻²ᵏ⁾ⁱˣ" as e^x, e^(-ix), e^((3-2k)ix).
      if (!out.empty() && out.back() == 'e' && raised != "x") out += "^(" + raised + ")";
      else if (!out.empty() && out.back() == 'e') out += "^x";
      else out += Exponent(raised);
      continue;
    }
    // "cos 3x" is cos(3x); "cos x" stays.
    if (c == " " && functionName() && i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
      std::size_t j = i;
      while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
      if (j < text.size() && text[j] == 'x') {
        out += "(" + text.substr(i, j - i) + "x)";
        i = j + 1;
        continue;
      }
    }
    // "cos (21−2k)x" is cos((21-2k)x).
    if (c == " " && functionName() && i < text.size() && text[i] == '(') {
      int depth = 0;
      std::size_t j = i;
      for (; j < text.size(); ++j) {
        if (text[j] == '(') ++depth;
        if (text[j] == ')' && --depth == 0) break;
      }
      if (j + 1 < text.size() && text[j + 1] == 'x') {
        out += "(" + UnicodeToPlain(text.substr(i, j + 1 - i)) + "x)";
        i = j + 2;
        continue;
      }
    }
    (void)at;
    out += c;
  }
  return out;
}

// --- MathML to plain --------------------------------------------------------

bool IsFunction(const std::string& name) {
  for (const char* f : {"cos", "sin", "tn", "ctg", "ch", "sh", "th", "cth", "Re", "Im"})
    if (name == f) return true;
  return false;
}

std::string Plain(const XmlElement& e, bool inside);

// "(...)" whose first bracket closes at its end.
bool Bracketed(const std::string& text) {
  if (text.size() < 2 || text.front() != '(' || text.back() != ')') return false;
  int depth = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '(') ++depth;
    if (text[i] == ')' && --depth == 0) return i + 1 == text.size();
  }
  return false;
}

// The children of an mrow (or of a cell), in turn.
std::string Row(const std::vector<XmlElement>& children, bool inside) {
  std::string out;
  bool applying = false, powered = false;
  for (std::size_t i = 0; i < children.size(); ++i) {
    const XmlElement& c = children[i];
    if (c.name == "munderover") {
      if (c.children.size() != 3 || c.children[0].text != "∑")
        throw std::invalid_argument("an <munderover> that is not a sum");
      const std::vector<XmlElement> body(children.begin() + static_cast<long>(i) + 1, children.end());
      return out + "sum(" + Plain(c.children[1], true) + ".." + Plain(c.children[2], true) + ", " +
             Row(body, inside) + ")";
    }
    // ( n over k ) without a bar: C(n,k).
    if (c.name == "mo" && c.text == "(" && i + 2 < children.size() && children[i + 1].name == "mfrac" &&
        children[i + 1].attributes.count("linethickness") && children[i + 2].name == "mo" &&
        children[i + 2].text == ")") {
      out += "C(" + Plain(children[i + 1].children.at(0), true) + "," +
             Plain(children[i + 1].children.at(1), true) + ")";
      i += 2;
      continue;
    }
    if (c.name == "mo" && c.text == "\u2061") {
      applying = true;
      continue;
    }
    if (applying) {
      applying = false;
      const std::string argument = Plain(c, true);
      if (argument == "x") out += powered ? "x" : " x";
      else if (Bracketed(argument)) out += argument;  // its own brackets, as in Re((...))
      else out += "(" + argument + ")";
      powered = false;
      continue;
    }
    if (c.name == "mo" && c.text == "\u2062") {
      if (!inside) out += "*";
      continue;
    }
    powered = c.name == "msup" && !c.children.empty() && c.children[0].name == "mi" &&
              IsFunction(c.children[0].text);
    out += Plain(c, inside);
  }
  if (applying) throw std::invalid_argument("a function applied to nothing");
  return out;
}

std::string Plain(const XmlElement& e, bool inside) {
  if (e.name == "mi" || e.name == "mn") return e.text;
  if (e.name == "mo") {
    if (e.text == "−") return "-";
    if (e.text == "·" || e.text == "⋅") return "*";
    if (e.text == "=" || e.text == "+" || e.text == "(" || e.text == ")" || e.text == "," || e.text == "/")
      return e.text;
    throw std::invalid_argument("an operator \"" + e.text + "\"");
  }
  if (e.name == "mrow") return Row(e.children, inside);
  if (e.name == "mspace") return "";  // room after the comma between equations
  if (e.name == "msup") {
    if (e.children.size() != 2) throw std::invalid_argument("an <msup> of other than two");
    const std::string base = Plain(e.children[0], inside);
    const std::string exponent = Plain(e.children[1], true);
    const bool simple = exponent == "k" || exponent.find_first_not_of("0123456789") == std::string::npos;
    if (base == "e") return exponent == "x" ? "e^x" : "e^(" + exponent + ")";
    return base + (simple ? "^" + exponent : "^(" + exponent + ")");
  }
  if (e.name == "mfrac") {
    if (e.children.size() != 2) throw std::invalid_argument("an <mfrac> of other than two");
    return "(" + Plain(e.children[0], inside) + ")/(" + Plain(e.children[1], inside) + ")";
  }
  throw std::invalid_argument("an element <" + e.name + ">");
}

// A step's <math>: its caption row, then one row an equation line.
std::vector<std::string> MathmlStepLines(const std::string& math) {
  const XmlElement root = testing_support::ParseXml(math);
  if (root.name != "math" || root.children.size() != 1 || root.children[0].name != "mtable")
    throw std::invalid_argument("a step that is not one <mtable>");
  std::vector<std::string> lines;
  const auto& rows = root.children[0].children;
  // The caption's cell: its <mtext>, or a row of text and math led by one.
  const auto captionLeads = [](const XmlElement& cell) {
    if (cell.children.empty()) return false;
    const XmlElement& first = cell.children[0];
    if (first.name == "mtext") return true;
    return first.name == "mrow" && !first.children.empty() && first.children[0].name == "mtext";
  };
  if (rows.empty() || rows[0].children.empty() || !captionLeads(rows[0].children[0]))
    throw std::invalid_argument("a step without its caption");
  for (std::size_t r = 1; r < rows.size(); ++r) {
    if (rows[r].name != "mtr" || rows[r].children.size() != 1)
      throw std::invalid_argument("a row of other than one cell");
    std::string line = Row(rows[r].children[0].children, false);
    // Plain joins equations with ", " and chains with " = ".
    std::string spaced;
    int depth = 0;
    for (char ch : line) {
      if (ch == '(') ++depth;
      if (ch == ')') --depth;
      if (depth == 0 && ch == '=') spaced += " = ";
      else if (depth == 0 && ch == ',') spaced += ", ";
      else spaced += ch;
    }
    lines.push_back(spaced);
  }
  return lines;
}

// --- the check --------------------------------------------------------------

// One member's value, with k given where it stands outside every sum.
Gaussian ValueAt(const std::string& member, std::optional<long> k) {
  return k ? testing_support::StepValue(member, *k) : StepValue(member);
}

// The k a line is read at: none, or a few where the plain text holds k outside
// every sum (i^(2k) = (-1)^k, true for every k).
std::vector<std::optional<long>> KsOf(const std::string& plain) {
  for (const auto& equation : EquationsOfLine(plain))
    for (const auto& member : equation) {
      try {
        StepValue(member);
      } catch (const std::invalid_argument&) {
        return {0L, 1L, 2L, 3L, 10L};
      }
    }
  return {std::nullopt};
}

// Every equation of `line` holds, and its members have the values of `plain`'s, at one k.
void ExpectSameValuesAt(const std::string& label, const std::string& plain, const std::string& line,
                        bool fromUnicode, std::optional<long> k) {
  const auto wanted = EquationsOfLine(plain);
  const auto got = EquationsOfLine(line);
  ASSERT_EQ(got.size(), wanted.size()) << label << "\n" << plain << "\n" << line;
  for (std::size_t e = 0; e < got.size(); ++e) {
    ASSERT_EQ(got[e].size(), wanted[e].size()) << label << "\n" << plain << "\n" << line;
    for (std::size_t m = 0; m < got[e].size(); ++m) {
      const std::string member = fromUnicode ? UnicodeToPlain(got[e][m]) : got[e][m];
      Gaussian value;
      try {
        value = ValueAt(member, k);
      } catch (const std::invalid_argument& error) {
        ADD_FAILURE() << label << ": not read back: " << error.what() << "\n  from " << got[e][m];
        continue;
      }
      EXPECT_EQ(value, ValueAt(wanted[e][m], k))
          << label << ": member " << m << " of\n  " << line << "\nis worth " << testing_support::ToString(value)
          << ", in the plain text\n  " << wanted[e][m];
      if (m > 0) {
        EXPECT_EQ(value, ValueAt(wanted[e][0], k)) << label << ": does not hold\n  " << line;
      }
    }
  }
}

// Every equation of `line` holds, and its members have the values of `plain`'s
// (at each k tried, where the plain text holds k outside every sum).
void ExpectSameValues(const std::string& label, const std::string& plain, const std::string& line,
                      bool fromUnicode) {
  for (const std::optional<long> k : KsOf(plain))
    ExpectSameValuesAt(k ? label + " at k = " + std::to_string(*k) : label, plain, line, fromUnicode, k);
}

class StepsOf : public ::testing::TestWithParam<std::string> {};

TEST_P(StepsOf, UnicodeReadsBackExactly) {
  const auto plain = Steps(Cli(GetParam() + " --steps"));
  const auto unicode = Steps(Cli(GetParam() + " --steps --format unicode"));
  ASSERT_EQ(unicode.size(), plain.size()) << GetParam();
  for (std::size_t s = 0; s < plain.size(); ++s) {
    ASSERT_EQ(unicode[s].size(), plain[s].size()) << GetParam() << " step " << s;
    for (std::size_t l = 0; l < plain[s].size(); ++l)
      ExpectSameValues(GetParam() + " unicode step " + std::to_string(s + 1), plain[s][l], unicode[s][l], true);
  }
}

TEST_P(StepsOf, MathmlReadsBackExactly) {
  const auto plain = Steps(Cli(GetParam() + " --steps"));
  std::istringstream in(Cli(GetParam() + " --steps --format mathml"));
  std::vector<std::string> maths;
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) maths.push_back(line);
  ASSERT_EQ(maths.size(), plain.size()) << GetParam();
  for (std::size_t s = 0; s < plain.size(); ++s) {
    std::vector<std::string> lines;
    try {
      lines = MathmlStepLines(maths[s]);
    } catch (const std::invalid_argument& error) {
      ADD_FAILURE() << GetParam() << " step " << s + 1 << ": " << error.what() << "\n" << maths[s].substr(0, 400);
      continue;
    }
    ASSERT_EQ(lines.size(), plain[s].size()) << GetParam() << " step " << s + 1;
    for (std::size_t l = 0; l < lines.size(); ++l)
      ExpectSameValues(GetParam() + " mathml step " + std::to_string(s + 1), plain[s][l], lines[l], false);
  }
}

std::vector<std::string> Requests() {
  std::vector<std::string> requests;
  for (const char* f : {"cos", "sin", "tn", "ctg", "ch", "sh", "th", "cth"})
    for (int n : {1, 2, 3, 5, 20, 21})
      requests.push_back(std::string(f) + " " + std::to_string(n));
  for (const char* form : {"cos 5 --in cos", "sin 6 --in cos", "cos 4 --in sin", "cos 7 --in sin",
                           "sin 9 --in sin", "ch 6 --in sh", "sh 5 --in ch", "sh 21 --in ch",
                           "cos 20 --in sin"})
    requests.emplace_back(form);
  for (const char* f : {"cos", "sin", "ch", "sh"})
    for (int p : {1, 2, 3, 4, 7, 20, 21})
      requests.push_back(std::string(f) + "^" + std::to_string(p));
  return requests;
}

INSTANTIATE_TEST_SUITE_P(Requests, StepsOf, ::testing::ValuesIn(Requests()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name;
                           for (char c : info.param) name += c == '^' ? std::string("_pow_") : std::string(1, std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
                           return name;
                         });

// The readers themselves: a text outside either notation is refused.
TEST(StepNotationReaders, RefuseWhatIsNotTheNotation) {
  EXPECT_THROW(StepValue(UnicodeToPlain("∑ cos x")), std::invalid_argument);
  EXPECT_THROW(MathmlStepLines("<math><mrow><mi>x</mi></mrow></math>"), std::invalid_argument);
  EXPECT_EQ(UnicodeToPlain("cos²²⁻ᵏx·sin 3x − e⁽³⁻²ᵏ⁾ⁱˣ"), "cos^(22-k)x*sin(3x)-e^((3-2k)ix)");
}

}  // namespace
