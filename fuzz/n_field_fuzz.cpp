// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Kelvado developers

// Arbitrary bytes as the n field's text. The field holds a QString, so the bytes
// reach it decoded as UTF-8 (invalid sequences become U+FFFD), and are set on the
// real window's Edit1, which raises its change handler. ReadCount, which takes any
// bytes, also gets them raw. Whatever comes in, nothing may crash or hit undefined
// behaviour, and the field must end up empty (reading 0) or reading 1 to 20.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include <QApplication>

#include "app/main_window.h"
#include "app/read_count.h"

namespace {

std::unique_ptr<QApplication> application;
std::unique_ptr<app::TForm1> form;

[[noreturn]] void Fail(const char* what, std::string_view text) {
  std::fprintf(stderr, "n field: %s, for the text \"%.*s\" (%zu bytes)\n", what,
               int(text.size()), text.data(), text.size());
  std::abort();
}

bool ReadsInRange(std::string_view text) {
  const std::int32_t v = app::ReadCount(text);
  return v >= 1 && v <= 20;
}

// The rule alone: what it leaves or makes reads 1..20, or is the empty text.
void CheckRule(std::string_view text) {
  if (const auto corrected = app::CorrectedCountText(text)) {
    if (!ReadsInRange(*corrected)) Fail("the correction does not read 1..20", text);
    if (app::CorrectedCountText(*corrected)) Fail("the correction is corrected again", text);
  } else if (text.empty() ? app::ReadCount(text) != 0 : !ReadsInRange(text)) {
    Fail("a text left as it is reads outside 1..20", text);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  application = std::make_unique<QApplication>(*argc, *argv);
  form = app::CreateMainWindow();
  std::atexit([] {
    form.reset();
    application.reset();
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view raw(reinterpret_cast<const char*>(data), size);

  // Leading blanks are skipped, so one more changes nothing.
  if (app::ReadCount(raw) != app::ReadCount(" " + std::string(raw)))
    Fail("a leading blank changes the value", raw);

  const QString typed = QString::fromUtf8(raw.data(), qsizetype(raw.size()));
  const std::string decoded = typed.toStdString();
  CheckRule(decoded);

  form->Edit1->setText(typed);
  const std::string field = form->Edit1->text().toStdString();
  if (field.empty() ? app::ReadCount(field) != 0 : !ReadsInRange(field))
    Fail("the field is left reading outside 1..20", decoded);
  // Within the field's length limit the handler applies exactly the rule.
  if (typed.size() <= form->Edit1->maxLength()) {
    const auto corrected = app::CorrectedCountText(decoded);
    if (field != (corrected ? std::string(*corrected) : decoded))
      Fail("the field does not hold what the rule gives", decoded);
  }
  return 0;
}
