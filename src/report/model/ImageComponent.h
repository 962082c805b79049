#pragma once
// A picture in a box: stretched to the box (optionally keeping its aspect ratio), or at its own
// size (shrunk to fit when larger); centred or at the top-left. An empty picture prints nothing.

#include "report/model/Component.h"
#include "report/model/Picture.h"

namespace report {

class ImageComponent : public Component {
public:
    explicit ImageComponent(QString name);

    const QImage& picture() const { return picture_.image; }
    // The picture with the file it came from, for output that can embed that file.
    const Picture& source() const { return picture_; }
    void setPicture(const Picture& picture) { picture_ = picture; }
    // Decodes an encoded picture (PNG, JPEG, BMP ...); throws ReportError when it is not one.
    void loadPicture(const QByteArray& data);
    void clearPicture() { picture_ = Picture(); }

    void setStretch(bool on) { stretch_ = on; }
    void setCenter(bool on) { center_ = on; }
    void setMaintainAspectRatio(bool on) { keepAspect_ = on; }

    // Where the picture lands inside a box at `boxMm`.
    QRectF targetRectMm(const QRectF& boxMm) const;

    void accept(ComponentVisitor& visitor) override { visitor.visit(*this); }

private:
    Picture picture_;
    bool stretch_ = false;
    bool center_ = false;
    bool keepAspect_ = false;
};

} // namespace report
