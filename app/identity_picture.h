// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers
#pragma once
// The copied picture of an identity: the whole identity, left side included,
// drawn by the formula area's own routines on a canvas of its own (see
// display::DrawIdentity for the layout), as an image and as PNG bytes.

#include <QByteArray>
#include <QImage>

#include "formulas/identities/identity.h"

namespace app {

// The identity of function(nx), its texts as the window shows them. A null
// image when there is no identity (n < 1), as there is nothing to copy then.
// `devicePixelRatio` is the screen's: the picture is drawn at that many image
// pixels per logical pixel, as the formula area is, so that it has exactly the
// pixels the window shows (at 1, one image pixel per logical pixel).
QImage IdentityPicture(formulas::Function function, int n, qreal devicePixelRatio = 1);

// The image as a PNG file's bytes.
QByteArray PngBytes(const QImage& image);

}  // namespace app
