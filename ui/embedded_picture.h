#ifndef DEZUZO_UI_EMBEDDED_PICTURE_H
#define DEZUZO_UI_EMBEDDED_PICTURE_H

#include <QImage>
#include <QList>
#include <QRgb>

#include <cstddef>

namespace dezuzo {

// A palette picture compiled into the program, as tools/embed_pictures.cpp writes it.
class EmbeddedPicture {
 public:
  // A picture whose indices do not fill its size is no constant, which stops the build.
  template <std::size_t ColourCount, std::size_t IndexCount>
  constexpr EmbeddedPicture(int width, int height, const QRgb (&colours)[ColourCount],
                            const uchar (&indices)[IndexCount])
      : width_(width),
        height_(height),
        colours_(colours),
        colourCount_(ColourCount),
        indices_(indices) {
    if (IndexCount != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
      throw "the indices do not fill the picture";
    }
  }

  constexpr int width() const { return width_; }
  constexpr int height() const { return height_; }

  // The palette image, the same that Qt decodes from the picture's file.
  QImage image() const {
    QImage picture(indices_, width_, height_, width_, QImage::Format_Indexed8);
    picture.setColorTable(QList<QRgb>(colours_, colours_ + colourCount_));
    return picture;
  }

 private:
  int width_;
  int height_;
  const QRgb* colours_;  // with alpha: the transparent entry's is 0
  std::size_t colourCount_;
  const uchar* indices_;  // row by row, one byte a pixel
};

}  // namespace dezuzo

#endif  // DEZUZO_UI_EMBEDDED_PICTURE_H
