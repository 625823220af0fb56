#pragma once

#include <QSize>
#include <QString>

class QIODevice;

// The checks Qt's GIF reader leaves out, made before it runs: the file is a GIF whose first frame
// is complete (Qt shows a frame cut short as if the rest were transparent), and the image Qt will
// allocate for it holds at most MaxPicturePixels. Returns that image's size. Later frames are not
// looked at: only the first is shown. Throws TPictureError naming fileName; reads from device's
// current position.
QSize CheckGifFile(QIODevice& device, const QString& fileName);
