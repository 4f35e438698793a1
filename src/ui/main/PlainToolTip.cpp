#include "ui/main/PlainToolTip.h"

#include <QTextDocument>

namespace ui {

QString PlainToolTip(const QString &text) {
  if (!Qt::mightBeRichText(text))
    return text;
  // Spaces kept and no line breaks added, as a plain tooltip shows them.
  return QStringLiteral("<p style=\"white-space:pre\">") + text.toHtmlEscaped() +
         QStringLiteral("</p>");
}

} // namespace ui
