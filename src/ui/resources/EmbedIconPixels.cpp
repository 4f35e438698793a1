// Build tool: turns the icon PNGs into premultiplied ARGB pixels compiled into
// the program, so that showing the window decodes no image. Decoding through
// QImageReader loads every image-format plug-in first, which cost more of the
// start-up than any widget of the window.
//
//   ohmira-embed-icon-pixels OUTPUT.cpp SIZE=ICON.png...
#include <QImage>
#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <cstdio>

int main(int argc, char **argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s OUTPUT.cpp SIZE=ICON.png...\n", argv[0]);
    return 2;
  }
  QSaveFile output(QString::fromLocal8Bit(argv[1]));
  if (!output.open(QIODevice::WriteOnly)) {
    std::fprintf(stderr, "%s: %s\n", argv[1], qPrintable(output.errorString()));
    return 1;
  }
  QTextStream out(&output);
  out << "// Generated from the icon PNGs by ohmira-embed-icon-pixels; do not edit.\n"
         "#include \"ui/common/WindowIconPixels.h\"\n\n"
         "#include <array>\n\n"
         "namespace ui {\n\nnamespace {\n\n";
  QStringList entries;
  for (int i = 2; i < argc; ++i) {
    const QString argument = QString::fromLocal8Bit(argv[i]);
    const qsizetype equals = argument.indexOf(u'=');
    bool isNumber = false;
    const int size = argument.left(equals).toInt(&isNumber);
    const QString path = argument.mid(equals + 1);
    QImage image(path, "PNG");
    if (equals < 0 || !isNumber || image.isNull() || image.size() != QSize(size, size)) {
      std::fprintf(stderr, "%s: not a %d-pixel square PNG\n", qPrintable(path), size);
      return 1;
    }
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    out << "constexpr std::uint32_t Pixels" << size << "[] = {";
    for (int y = 0; y < size; ++y) {
      const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
      out << '\n';
      for (int x = 0; x < size; ++x)
        out << "0x" << QString::number(line[x], 16).rightJustified(8, u'0') << ',';
    }
    out << "\n};\n\n";
    entries << QStringLiteral("{%1, Pixels%1}").arg(size);
  }
  out << "constexpr std::array<IconPixels, " << entries.size() << "> Images{{\n    "
      << entries.join(QStringLiteral(",\n    ")) << "}};\n\n"
      << "} // namespace\n\n"
         "std::span<const IconPixels> WindowIconPixels() {\n  return Images;\n}\n\n"
         "} // namespace ui\n";
  out.flush();
  if (out.status() != QTextStream::Ok || !output.commit()) {
    std::fprintf(stderr, "%s: %s\n", argv[1], qPrintable(output.errorString()));
    return 1;
  }
  return 0;
}
