/*
 * Formats each recorded message as one line and builds the line expected for a lone OK message
 * with the same function, so that two lists differ only where the messages do.
 */
#include "support/MessageChecks.h"

namespace testing {

namespace {

QString Line(const QString &text, const std::optional<QString> &title,
             platform::MessageButtons buttons, platform::MessageIcon icon) {
  // A message without a title and one explicitly given the application's title would look alike on
  // screen. The two prefixes keep them apart in a comparison.
  const QString caption =
      title ? QStringLiteral("titled ") + *title
            : QStringLiteral("untitled, shown as ") + platform::Platform::applicationTitle();
  const QString buttonText =
      buttons == platform::MessageButtons::Ok ? QStringLiteral("OK") : QStringLiteral("OK Cancel");
  const QString iconText = icon == platform::MessageIcon::None ? QStringLiteral("no icon")
                                                               : QStringLiteral("question icon");
  return text + QStringLiteral(" | ") + caption + QStringLiteral(" | ") + buttonText +
         QStringLiteral(" | ") + iconText;
}

} // namespace

QStringList ShownMessages(const platform::RecordingPlatform &platform) {
  QStringList lines;
  for (const platform::RecordingPlatform::Message &message : platform.messages)
    lines << Line(message.text, message.title, message.buttons, message.icon);
  return lines;
}

QStringList OnlyMessage(const QString &text, const std::optional<QString> &title) {
  return {Line(text, title, platform::MessageButtons::Ok, platform::MessageIcon::None)};
}

} // namespace testing
