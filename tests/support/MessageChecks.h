#pragma once

#include "support/RecordingPlatform.h"

#include <QStringList>

#include <optional>

// Messages as one readable line each, so that one QCOMPARE checks that only
// the expected message was shown and prints what was shown instead:
//
//   QCOMPARE(testing::ShownMessages(platform), testing::OnlyMessage(text, title));
namespace testing {

// Text, title (or the application's, when none was given), buttons and icon
// of every message shown, in order.
QStringList ShownMessages(const platform::RecordingPlatform &platform);

// What ShownMessages() gives when `text` alone was shown with OK and no icon,
// titled `title` or the application's title.
QStringList OnlyMessage(const QString &text, const std::optional<QString> &title = std::nullopt);

} // namespace testing
