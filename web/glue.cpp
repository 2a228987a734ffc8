// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
//
// The page's one door into the formula library: a request in (a function's
// name, the n field's text, the form, a notation's name, the width the formula
// may take), texts out. Every call into formulas/ is here, so that the page's
// script knows nothing of C++ and a change of the library changes this file
// alone. A bad request never throws: it gets a Russian message for the page.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "formulas/identities/derivation.h"
#include "formulas/identities/expansions.h"
#include "formulas/model/formula.h"
#include "formulas/identities/forms.h"
#include "formulas/model/function.h"
#include "formulas/printers/printer.h"
#include "formulas/identities/reduction.h"
#include "formulas/decision/check.h"
#include "formulas/reader/reader.h"
#include "formulas/rewrite/rewrite.h"
#include "formulas/reader/request.h"

namespace {

using formulas::Factor;
using formulas::Function;
using formulas::Notation;

// The largest n the page offers, as kelvado-cli; also the largest power.
constexpr int kMaxN = formulas::kMaxN;
// kelvado-cli's narrowest --width: a page narrower still gets this one.
constexpr int kNarrowest = formulas::kNarrowestWidth;

// What the page gets back: `text` when `error` is empty, else only `error`.
struct Answer {
  std::string text;
  std::string error;
};

Answer Failed(std::string error) { return {{}, std::move(error)}; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// A whole number from 1 to kMaxN, a sign "+" allowed: the number, 0 for one
// too small (or negative), kMaxN + 1 for one too large, -1 for no number.
long long WholeNumber(std::string_view digits) {
  if (digits.substr(0, 2) == "+-") digits.remove_prefix(1);  // "+-5" is a negative number, as typed
  const auto value = formulas::ReadWholeNumber(digits);
  if (!value) return -1;
  if (*value < 1) return 0;
  return std::min<long long>(*value, kMaxN + 1);
}

// The n field's text, blanks around it allowed; the message says what is wrong.
struct Count {
  int n = 0;
  std::string error;
};

Count ReadCount(std::string_view text) {
  text = Trimmed(text);
  const std::string allowed = "n — целое число от 1 до " + std::to_string(kMaxN) + ".";
  if (text.empty()) return {0, "Введите n: " + allowed};
  const long long value = WholeNumber(text);
  if (value < 0) return {0, "«n» должно быть целым числом без других знаков: " + allowed};
  if (value < 1) return {0, "n слишком мало: " + allowed};
  if (value > kMaxN) return {0, "n слишком велико: " + allowed};
  return {static_cast<int>(value), {}};
}

// "cos x", "sh x": a function of x as the page writes it.
std::string OfX(Function function) { return std::string(formulas::FunctionName(function)) + " x"; }

// "cos(5x)": the left side as the page writes it.
std::string OfNx(Function function, int n) {
  return std::string(formulas::FunctionName(function)) + "(" + std::to_string(n) + "x)";
}

// The page's name of a form: "смешанный", "через cos x".
// A fraction's one form is the page's "смешанный", the one choice "вид" offers it.
std::string FormName(Function function, std::optional<Function> in) {
  if (!in || (formulas::IsFraction(function) && *in == function)) return "смешанный";
  return "через " + OfX(*in);
}

// Why function(nx) has no form in `in` x, in Russian, and the forms it has.
std::string NoForm(Function function, int n, Function in) {
  std::string message = "У " + OfNx(function, n) + " нет вида через " + OfX(in);
  switch (formulas::WhyNoForm(function, n, in)) {
    case formulas::MissingForm::kQuotient:
      message += ": это дробь от одного " + OfX(function);
      break;
    case formulas::MissingForm::kOtherPair:
      message += ": он записывается через " + OfX(formulas::CosineOf(function)) + " и " +
                 OfX(formulas::SineOf(function));
      break;
    case formulas::MissingForm::kEvenN:
    case formulas::MissingForm::kNone:
      message += ": при чётном n " + std::string(formulas::FunctionName(function)) +
                 "(nx) не многочлен от " + OfX(in);
      break;
  }
  message += ". Его виды:";
  const auto forms = formulas::FormsOf(function, n);
  for (std::size_t i = 0; i < forms.size(); ++i) {
    message += i == 0 ? " " : ", ";
    message += FormName(function, forms[i]);
  }
  return message + ".";
}

struct Request {
  Function function = Function::kCos;
  int n = 0;
  std::optional<Function> in;
  std::string error;
};

// Any function of the library by its name ("cos", "ch"; "tan" as kelvado-cli
// takes it), n as typed, and the form: "" for the mixed one, else the name of
// the function of x it is written in ("cos", "sh"), as kelvado-cli's --in.
Request Read(const std::string& functionName, const std::string& count, const std::string& inName) {
  Request request;
  const auto function = formulas::FunctionNamed(functionName);
  if (!function) {
    request.error = "Неизвестная функция: выберите cos, sin, tn или ctg.";
    return request;
  }
  request.function = *function;
  Count read = ReadCount(count);
  request.n = read.n;
  if (!read.error.empty()) {
    request.error = std::move(read.error);
    return request;
  }
  if (!inName.empty()) {
    request.in = formulas::FunctionNamed(inName);
    if (!request.in) {
      request.error = "Неизвестный вид: «" + inName + "»; выберите смешанный или через одну функцию x.";
      return request;
    }
    // tn(nx) in tn x is its one form, the default.
    if (formulas::IsFraction(*function) && *request.in == *function) request.in.reset();
  }
  if (request.in) {
    const auto forms = formulas::FormsOf(request.function, request.n);
    if (std::find(forms.begin(), forms.end(), request.in) == forms.end()) {
      request.error = NoForm(request.function, request.n, *request.in);
    }
  }
  return request;
}

// The model of the last request's identity: a command prints it as words and
// as MathML, a copy in one more notation.
const formulas::Identity& IdentityOf(const Request& request) {
  static Function function = Function::kCos;
  static int n = 0;
  static std::optional<Function> in;
  static formulas::Identity identity;
  if (request.function != function || request.n != n || request.in != in) {
    identity = formulas::FormIdentity(request.function, request.n, request.in);
    function = request.function;
    n = request.n;
    in = request.in;
  }
  return identity;
}

// `width` in the library's unit for MathML, CSS pixels at a 16 px font: 0 for
// one line (a copy), else at least the narrowest kelvado-cli takes.
formulas::PrintOptions Options(Notation notation, int width) {
  return {.notation = notation, .width = width <= 0 ? 0 : std::max(width, kNarrowest)};
}

std::string Printed(const formulas::Identity& identity, const std::string& notationName, int width,
                    std::string& error) {
  const auto notation = formulas::NotationNamed(notationName);
  if (!notation) {
    error = "Неизвестная запись: " + notationName + ".";
    return {};
  }
  return formulas::Print(identity, Options(*notation, width));
}

// The identity in one notation, by the name kelvado-cli's --format takes.
Answer Identity(const std::string& functionName, const std::string& count,
                const std::string& notationName, int width, const std::string& inName) {
  const Request request = Read(functionName, count, inName);
  if (!request.error.empty()) return Failed(request.error);
  try {
    std::string error;
    std::string text = Printed(IdentityOf(request), notationName, width, error);
    if (!error.empty()) return Failed(error);
    return {std::move(text), {}};
  } catch (const std::exception&) {
    // Read checked the form; a refusal still left is said, not thrown.
    return Failed("Этот вид построить не удалось: " + FormName(request.function, request.in) + ".");
  }
}

// The identity in Russian words, for the live region and the formula's label.
Answer Spoken(const std::string& functionName, const std::string& count, const std::string& inName) {
  return Identity(functionName, count, "spoken", 0, inName);
}

// A power to reduce as typed, "cos^5", "sin^2*cos^3" ("sin^2 cos^3", "sin^2·cos^3"
// too; a bare name is its first power); the message says what is wrong.
struct Powers {
  std::vector<Factor> factors;
  std::string error;
};

Powers ReadPowers(std::string_view text) {
  using formulas::PowerProblem;
  const std::string example = "например cos^5 или sin^2*cos^3";
  const auto read = formulas::ReadPowers(text);
  const auto exponent = [](Function function) {
    return "Показатель степени " + std::string(formulas::FunctionName(function)) + " — целое число от 1 до " +
           std::to_string(kMaxN) + ".";
  };
  if (const auto* error = std::get_if<formulas::PowerError>(&read)) {
    switch (error->problem) {
      case PowerProblem::kNothing: return {{}, "Введите степень, " + example + "."};
      case PowerProblem::kName:
        return {{}, "Столбец " + std::to_string(error->column) + ": нужно имя функции (cos, sin, ch или sh), " +
                        example + "."};
      case PowerProblem::kNotAFunction:
        return {{}, "«" + error->found + "» — не функция: степень берётся от cos, sin, ch или sh, " + example + "."};
      case PowerProblem::kExponent:
      case PowerProblem::kExponentOutside:
      case PowerProblem::kRange: return {{}, exponent(error->function)};
      case PowerProblem::kTooMany:
        return {{}, "Понижается степень или произведение двух степеней, " + example + "."};
      default: return {{}, "Это не степень: " + example + "."};
    }
  }
  const formulas::Powers& powers = std::get<formulas::Powers>(read);
  // The page reduces one power at a time: no range.
  if (powers.range.first != powers.range.last) return {{}, exponent(powers.factors.back().function)};
  if (const auto problem = formulas::CheckReduction(powers)) {
    switch (problem->problem) {
      case PowerProblem::kNotReduced:
        return {{}, "Понижаются степени cos, sin, ch и sh, а не " + problem->found + "."};
      case PowerProblem::kTwice:
        return {{}, problem->found + " встречается дважды: произведение — из степеней косинуса и синуса, по одной."};
      case PowerProblem::kMixed:
        return {{}, "В произведении либо cos и sin, либо ch и sh, но не те и другие вместе."};
      default:
        return {{}, "Сумма показателей " + std::to_string(problem->total) + " больше " + std::to_string(kMaxN) + "."};
    }
  }
  return {powers.factors, {}};
}

// The reduction of a power (or a product of two) in one notation.
Answer Reduction(const std::string& powerText, const std::string& notationName, int width) {
  const Powers powers = ReadPowers(powerText);
  if (!powers.error.empty()) return Failed(powers.error);
  try {
    std::string error;
    std::string text = Printed(formulas::ReductionIdentity(powers.factors), notationName, width, error);
    if (!error.empty()) return Failed(error);
    return {std::move(text), {}};
  } catch (const std::exception&) {
    return Failed("Эту степень понизить нельзя: " + std::string(Trimmed(powerText)) + ".");
  }
}

// The power as the page writes it in the address and the field: "sin^2*cos^3";
// empty when it is not one.
std::string PowerText(const std::string& powerText) {
  const Powers powers = ReadPowers(powerText);
  if (!powers.error.empty()) return {};
  std::string text;
  for (const Factor& factor : powers.factors) {
    if (!text.empty()) text += '*';
    text += formulas::FunctionName(factor.function);
    if (factor.power != 1) text += "^" + std::to_string(factor.power);
  }
  return text;
}

// The derivation of function(nx)'s mixed identity, as kelvado-cli --steps:
// {steps: [{caption, text}], error}. For "mathml" a step's text is its whole
// <math> line as kelvado-cli prints it (the caption in its first row), for any
// other notation the step's equations alone, a line each.
emscripten::val Steps(const std::string& functionName, const std::string& count,
                      const std::string& notationName) {
  emscripten::val answer = emscripten::val::object();
  emscripten::val steps = emscripten::val::array();
  answer.set("steps", steps);
  answer.set("error", std::string());
  const Request request = Read(functionName, count, "");
  const auto notation = formulas::NotationNamed(notationName);
  std::string error = request.error;
  if (error.empty() && !notation) error = "Неизвестная запись: " + notationName + ".";
  if (!error.empty()) {
    answer.set("error", error);
    return answer;
  }
  const formulas::Derivation derivation = formulas::DeriveExpansion(request.function, request.n);
  // The MathML derivation is one <math> a line, one line a step.
  const std::string all =
      *notation == Notation::kMathml ? formulas::PrintDerivation(derivation, *notation) : std::string();
  std::size_t line = 0;
  for (std::size_t i = 0; i < derivation.steps.size(); ++i) {
    emscripten::val step = emscripten::val::object();
    step.set("caption", formulas::PrintCaption(derivation, i, formulas::Notation::kUnicode));
    if (*notation == Notation::kMathml) {
      const std::size_t end = all.find('\n', line);
      step.set("text", all.substr(line, end - line));
      line = end == std::string::npos ? all.size() : end + 1;
    } else {
      step.set("text", formulas::PrintStep(derivation, i, *notation));
    }
    steps.call<void>("push", step);
  }
  return answer;
}

// The library's table for the page's buttons and "вид": [{name, words, forms}],
// forms the functions of x a form is written in for some n ("" the mixed one,
// "cos", "sh"), in the order FormsOf gives them.
emscripten::val Functions() {
  emscripten::val rows = emscripten::val::array();
  for (const auto& names : formulas::kFunctions) {
    std::vector<std::string> forms;
    // Odd and even n between them have every form a function has.
    for (const int n : {1, 2}) {
      for (const std::optional<Function>& in : formulas::FormsOf(names.function, n)) {
        // A fraction in its own function of x is its mixed form.
        const bool mixed = !in || (formulas::IsFraction(names.function) && *in == names.function);
        const std::string name = mixed ? std::string() : std::string(formulas::FunctionName(*in));
        if (std::find(forms.begin(), forms.end(), name) == forms.end()) forms.push_back(name);
      }
    }
    emscripten::val row = emscripten::val::object();
    row.set("name", std::string(names.plain));
    row.set("words", std::string(names.words));
    emscripten::val list = emscripten::val::array();
    for (const std::string& name : forms) list.call<void>("push", name);
    row.set("forms", list);
    rows.call<void>("push", row);
  }
  return rows;
}

// For the benchmark: CosExpansion(n) `times` times over inside the WebAssembly,
// as the native benchmark loops, so that no crossing into JavaScript is timed.
// The summed lengths keep the work from being optimised away.
double RepeatCosExpansion(int n, int times) {
  double length = 0;
  if (n < 1 || n > kMaxN) return length;
  for (int i = 0; i < times; ++i) length += static_cast<double>(formulas::CosExpansion(n).size());
  return length;
}

// ---- "Is my formula right?": the page's check of a typed identity.

// The lines of an answer: the verdict, the explanation (its MathML inline,
// generated from the model: nothing typed is echoed into it), the formula as
// read in MathML and in words, or only `error` (plain text, where what was
// typed may appear).
struct CheckAnswer {
  std::string verdict;      // "proved", "refuted", "undefined", "outside"
  std::string text;         // the answer's first line: "верно при cos x ≠ 0"
  std::string explanation;  // the rest, a line each, with <math> inside
  std::string words;        // the whole answer in Russian words
  std::string formula;      // the formula as read, one <math> a line
  std::string formulaWords;
  std::string error;
};

std::string VerdictName(formulas::Verdict verdict) {
  switch (verdict) {
    case formulas::Verdict::kProved: return "proved";
    case formulas::Verdict::kRefuted: return "refuted";
    case formulas::Verdict::kUndefined: return "undefined";
    case formulas::Verdict::kOutside: return "outside";
  }
  return "outside";
}

CheckAnswer CheckFormula(const std::string& typed) {
  CheckAnswer answer;
  auto read = formulas::ReadStatement(typed);
  if (const auto* error = std::get_if<formulas::ReadError>(&read)) {
    answer.error = formulas::ReadErrorInRussian(*error, typed.find('\n') == std::string::npos);
    return answer;
  }
  formulas::Statement& statement = std::get<formulas::Statement>(read);
  const formulas::Answer decided = formulas::CheckStatement(statement);
  answer.verdict = VerdictName(decided.verdict);
  const std::string shown = formulas::PrintAnswer(decided, Notation::kMathml);
  const std::size_t end = shown.find('\n');
  answer.text = shown.substr(0, end);
  if (end != std::string::npos) answer.explanation = shown.substr(end + 1);
  answer.words = formulas::PrintAnswer(decided, Notation::kSpoken);
  // The formula's lines as typed (x/2 and numbers of any size included), a <math> each.
  for (const auto& line : statement.lines) {
    if (!answer.formula.empty()) {
      answer.formula += '\n';
      answer.formulaWords += "; ";
    }
    answer.formula += formulas::PrintChain(statement.expression, line, Notation::kMathml);
    answer.formulaWords += formulas::PrintChain(statement.expression, line, Notation::kSpoken);
  }
  return answer;
}

// A typed expression rewritten ("sum", "product", "cos", "sin", "tn", "half"):
// `text` the identity it proves as one <math>, or `error` in Russian (plain text).
Answer RewriteFormula(const std::string& typed, const std::string& into) {
  const auto target = formulas::RewriteTargetNamed(into);
  if (!target) return Failed("такого вида нет: " + into);
  formulas::Expression expression;
  const auto read = formulas::ReadExpression(typed, expression);
  if (const auto* error = std::get_if<formulas::ReadError>(&read)) {
    if (typed.find('=') != std::string::npos) return Failed("для преобразования нужно одно выражение, без «=»");
    return Failed(formulas::ReadErrorInRussian(*error, true));
  }
  try {
    const formulas::Rewritten rewritten =
        formulas::Rewrite(expression, std::get<formulas::Expression::Id>(read), *target, false);
    return {formulas::PrintRewrite(rewritten, Notation::kMathml), {}};
  } catch (const formulas::RewriteError& error) {
    return Failed(std::string("не преобразуется: ") + error.what());
  }
}

}  // namespace

// What the page's script sees, as properties of the module createKelvado() gives:
//   identity(functionName, nText, notation, width, inName) -> {text, error}
//     functionName "cos", "sin", "tn", "ctg" or a hyperbolic one ("ch");
//     nText the n field as typed; notation a name of --format ("text",
//     "latex", "mathml", "unicode", "cas", "spoken"); width the room for the
//     MathML in CSS pixels at a 16 px font, as --width (0 for a copy, which is
//     never broken); inName "" for the mixed form, else the function of x the
//     form is written in alone, as --in ("cos", "sin", "ch", "sh").
//   spoken(functionName, nText, inName) -> {text, error}   the Russian words
//   reduction(powerText, notation, width) -> {text, error}
//     powerText a power or a product of two as typed ("cos^5", "sin^2*cos^3")
//   powerText(powerText) -> string   the same power written as the address
//     keeps it, or "" when it is none
//   steps(functionName, nText, notation) -> {steps: [{caption, text}], error}
//     the derivation of the mixed identity, as kelvado-cli --steps; a step's
//     text for "mathml" its whole <math>, else its equations
//   functions() -> [{name, words, forms}]   the function table: "tn", "тангенс",
//     the --in names of its forms for some n ("" the mixed one)
//   rewrite(typed, into) -> {text, error}   into "sum", "product", "cos", "sin", "tn", "half"
//   check(typed) -> {verdict, text, explanation, words, formula, formulaWords, error}
//     the exact check of a typed identity (a chain, or lines of a derivation)
//   repeatCosExpansion(n, times) -> number         for the benchmark
// `error` is empty or a Russian message for the page, and then `text` is empty.
EMSCRIPTEN_BINDINGS(kelvado) {
  emscripten::value_object<Answer>("Answer")
      .field("text", &Answer::text)
      .field("error", &Answer::error);
  emscripten::function("identity", &Identity);
  emscripten::function("spoken", &Spoken);
  emscripten::function("reduction", &Reduction);
  emscripten::function("powerText", &PowerText);
  emscripten::function("steps", &Steps);
  emscripten::function("functions", &Functions);
  emscripten::value_object<CheckAnswer>("CheckAnswer")
      .field("verdict", &CheckAnswer::verdict)
      .field("text", &CheckAnswer::text)
      .field("explanation", &CheckAnswer::explanation)
      .field("words", &CheckAnswer::words)
      .field("formula", &CheckAnswer::formula)
      .field("formulaWords", &CheckAnswer::formulaWords)
      .field("error", &CheckAnswer::error);
  emscripten::function("check", &CheckFormula);
  emscripten::function("rewrite", &RewriteFormula);
  emscripten::function("repeatCosExpansion", &RepeatCosExpansion);
}
