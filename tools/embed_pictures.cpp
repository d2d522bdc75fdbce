// Writes the program's pictures as C++ pixel data, so that the program decodes no picture file
// at start:
//
//     embed_pictures OUTPUT.h NAME=FILE.png...
//
// Each picture becomes `inline constexpr EmbeddedPicture kNAME` (see ui/embedded_picture.h):
// its size, colour table and palette indices, decoded by Qt just as the program decoded the
// file before. Fails, and with it the build, when a file is missing or is no palette picture.

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>

namespace {

bool Write(QTextStream& out, const QString& name, const QString& file) {
  QImage image(file);
  if (image.isNull()) {
    std::fprintf(stderr, "embed_pictures: cannot read %s\n", qPrintable(file));
    return false;
  }
  if (image.format() != QImage::Format_Indexed8)
    image = image.convertToFormat(QImage::Format_Indexed8);
  if (image.colorCount() == 0) {
    std::fprintf(stderr, "embed_pictures: %s is no palette picture\n", qPrintable(file));
    return false;
  }
  out << "inline constexpr QRgb k" << name << "Colours[] = {";
  for (const QRgb colour : image.colorTable()) out << "0x" << Qt::hex << colour << Qt::dec << "u,";
  out << "};\ninline constexpr uchar k" << name << "Indices[] = {";
  for (int y = 0; y < image.height(); ++y) {
    const uchar* row = image.constScanLine(y);
    out << "\n";
    for (int x = 0; x < image.width(); ++x) out << int(row[x]) << ",";
  }
  out << "};\ninline constexpr EmbeddedPicture k" << name << "{" << image.width() << ", "
      << image.height() << ", k" << name << "Colours, k" << name << "Indices};\n\n";
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication application(argc, argv);
  const QStringList arguments = QCoreApplication::arguments().mid(1);
  if (arguments.size() < 2) {
    std::fputs("usage: embed_pictures OUTPUT.h NAME=FILE.png...\n", stderr);
    return EXIT_FAILURE;
  }
  QString text;
  QTextStream out(&text);
  out << "// Written by tools/embed_pictures.cpp from ui/pictures/ at build time.\n"
      << "#include \"ui/embedded_picture.h\"\n\nnamespace dezuzo::pictures {\n\n";
  for (const QString& argument : arguments.mid(1)) {
    const qsizetype equals = argument.indexOf(QLatin1Char('='));
    if (equals <= 0 || !Write(out, argument.left(equals), argument.mid(equals + 1))) {
      return EXIT_FAILURE;
    }
  }
  out << "}  // namespace dezuzo::pictures\n";
  out.flush();
  QFile output(arguments[0]);
  if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      output.write(text.toUtf8()) != text.toUtf8().size()) {
    std::fprintf(stderr, "embed_pictures: cannot write %s\n", qPrintable(arguments[0]));
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}
