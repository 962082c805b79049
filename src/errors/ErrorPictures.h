#pragma once
// The two pictures of the error dialog, drawn rather than stored: the frame that covers the
// whole dialog (479 x 208 pixels) and the message icon (53 x 57 pixels).

#include <QColor>
#include <QPixmap>
#include <QSize>

namespace errors {

inline constexpr QSize kFrameSize { 479, 208 };
inline constexpr QSize kIconSize { 53, 57 };
// The navy of the frame's border, the icon and the dialog's texts.
inline const QColor kNavy { 0, 0, 0x80 };

// White background, a pale blue panel down the left side and a navy border.
QPixmap errorFramePicture();
// A navy disc with a white exclamation mark and a soft shadow below it.
QPixmap errorIconPicture();

} // namespace errors
