#pragma once

// The sentences that the band-and-code window and the companion both say,
// kept in one table so that one situation is never worded twice: a zero-ohm
// part, a value beyond the colour code's limits, more figures than the
// bands hold, a code that reads two ways, a value's place in a series. The
// window says them in Japanese; the companion in the language it answers in.
// The next step differs by where it is said (an option to specify, a choice
// to make in the window), so each surface gets its own entry of it here too.

#include "marking/ColourCode.h"
#include "marking/Decimal.h"
#include "marking/ESeries.h"
#include "marking/SmdCode.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace marking {

enum class SentenceLanguage { Japanese, English };

// Where a next step is said: a choice in the band-and-code window, or an
// option on the companion's command line.
enum class Surface { Window, CommandLine };

// «0 Ω の抵抗 (ジャンパー) は黒の色帯 1 本で表します。»
QString ZeroOhmSentence(SentenceLanguage language);

// «±20% には許容差の色帯がありません (無地)。»: four bands and more of a ±20 % part.
QString NoToleranceBandSentence(SentenceLanguage language);

// «0 Ω は組み合わせでは作れません。0 Ω の抵抗 (ジャンパー) は…»: a target of
// the finder.
QString ZeroByCombinationSentence(SentenceLanguage language);

// «0 Ω はどの E 系列にも含まれません。»
QString ZeroInNoSeriesSentence(SentenceLanguage language);

// Why the colour code refused the request's value as `error` says, with the
// limit (of the count asked for when another count holds the value) or the
// nearest values that it does hold; empty for the refusals that are not about
// the value (a tolerance or TCR without a colour).
QString ValueRefusalSentence(const ColourRequest &request, const ColourEncodingError &error,
                             SentenceLanguage language);

// The band count that gives the request's value as asked where the count in
// `error` could not: five for too many figures or a value beyond four bands'
// limits, four for a value below five bands' smallest.
std::optional<int> BandsThatFit(const ColourRequest &request, const ColourEncodingError &error);

// The next step to that count: «5 本帯を選んで下さい。» in the window,
// «--bands 5 を指定して下さい。» on the command line; `asTyped` for too many
// figures, where the nearest values are the other way out
// («そのまま表すには…»).
QString ChooseBandsSentence(int bands, bool asTyped, Surface surface, SentenceLanguage language);

// The smallest and largest value that colour bands of `bands` hold.
Decimal SmallestBandValue(int bands);
Decimal LargestBandValue(int bands);

// «「33R」は 33 Ω (R を小数点とするコード) とも 2.15 Ω (EIA-96) とも読めます。»
QString ReadingsSentence(QStringView code, const std::vector<SmdReading> &readings,
                         SentenceLanguage language);

// A value's place in one series: «含まれます (前後の値 4.64 kΩ と 4.87 kΩ)»,
// «含まれません (近い値 4.7 kΩ と 6.8 kΩ)».
QString SeriesPlaceText(const SeriesPlace &place, SentenceLanguage language);

} // namespace marking
