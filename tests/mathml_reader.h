// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#pragma once
// An independent reader of the MathML the program writes, for checking that it
// says the same as the plain identity: a small XML parser (elements, attributes,
// text, character references; nothing else is accepted) and a strict walk that
// turns the presentation markup back into the program's notation.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

struct XmlElement {
  std::string name;
  std::map<std::string, std::string> attributes;
  std::vector<XmlElement> children;  // elements only
  std::string text;                  // the element's own text, references decoded (UTF-8)
};

// Throws std::invalid_argument for anything that is not one well-formed element
// of this subset (no declarations, comments, CDATA or mixed content).
XmlElement ParseXml(std::string_view xml);

// "<math ...><mrow>...</mrow></math>" -> "cos(3x) = cos^3x-3*cos x*sin^2x", or
// "tn(2x) = (2*tn x)/(1-tn^2x)" for a fraction. Throws std::invalid_argument for
// any markup outside the expected form: other elements or operators, a function
// name not applied to x, a power outside <msup>, several children of <math>.
std::string MathmlToPlain(std::string_view mathml);

}  // namespace testing_support
