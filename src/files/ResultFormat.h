#pragma once

#include "model/BandState.h"

#include <QString>
#include <QStringView>

namespace files {

// The first line of every file written by save-as or by file analysis: value,
// band 1 to 4, tolerance and remark.
inline constexpr QStringView ResultHeader = u"抵抗値,第１色帯,第２色帯,第３色帯,第４色帯,誤差,備考";

// The shared file dialog's filters, "name|pattern" pairs.
inline constexpr QStringView SaveDialogFilter =
    u"csvﾌｧｲﾙ (*.csv)|*.csv|ﾃｷｽﾄﾌｧｲﾙ (*.txt)|*.txt|すべてのﾌｧｲﾙ (*.*)|*.*";
inline constexpr QStringView OpenDialogFilter = u"すべてのﾌｧｲﾙ (*.*)|*.*";

// The current result as one row: value and unit as they stand in the boxes,
// the four band names and the tolerance; the remark column stays empty.
QString ResultRow(const model::BandState &state);

} // namespace files
