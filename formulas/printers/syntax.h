// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#pragma once
// Inside the printers: the output writer, the notations (one file each, on the
// common pieces of pieces.h) and the one walk of the model (walk.h), for the
// printers and for other walks built on the same pieces (the derivation's
// steps). Not a public interface of the library.

#include <string>

#include "formulas/model/formula.h"
#include "formulas/printers/cas.h"
#include "formulas/printers/drawn.h"
#include "formulas/printers/latex.h"
#include "formulas/printers/mathml.h"
#include "formulas/printers/pieces.h"
#include "formulas/printers/printer.h"
#include "formulas/printers/spoken.h"
#include "formulas/printers/text.h"
#include "formulas/printers/unicode.h"
#include "formulas/printers/walk.h"
#include "formulas/printers/writer.h"

namespace formulas::syntax {

// The identity broken into rows no wider than `width` (page_layout.cpp): TeX
// points for kLatex, CSS pixels for kMathml, characters for kText and
// kUnicode; the other notations stay one line.
std::string PrintToWidth(const Identity& identity, Notation notation, int width);

// The narrowest width TeX sets the identity to on one line, in points.
double LatexWidth(const Identity& identity);

}  // namespace formulas::syntax
