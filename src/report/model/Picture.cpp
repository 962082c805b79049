#include "report/model/Picture.h"

#include <QBuffer>
#include <QImageReader>
#include <QMutex>
#include <QThread>
#include <optional>

namespace report {
namespace {
    struct JpegFrame {
        int precision = 0;
        int width = 0;
        int height = 0;
        int components = 0;
    };

    // The frame header of a baseline, extended or progressive JPEG (the kinds PDF's DCTDecode
    // reads); nothing for another kind of file or a damaged one.
    std::optional<JpegFrame> jpegFrame(const QByteArray& data)
    {
        const auto byte = [&](qsizetype i) { return quint8(data[i]); };
        if (data.size() < 4 || byte(0) != 0xFF || byte(1) != 0xD8)
            return std::nullopt;
        qsizetype at = 2;
        while (at + 4 <= data.size()) {
            if (byte(at) != 0xFF)
                return std::nullopt;
            const quint8 marker = byte(at + 1);
            if (marker == 0xFF) { // fill byte
                ++at;
                continue;
            }
            const int length = byte(at + 2) << 8 | byte(at + 3);
            if (length < 2 || at + 2 + length > data.size())
                return std::nullopt;
            if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
                if (marker > 0xC2 || length < 8) // lossless, hierarchical or arithmetic coding
                    return std::nullopt;
                JpegFrame frame;
                frame.precision = byte(at + 4);
                frame.height = byte(at + 5) << 8 | byte(at + 6);
                frame.width = byte(at + 7) << 8 | byte(at + 8);
                frame.components = byte(at + 9);
                return frame;
            }
            if (marker == 0xDA || marker == 0xD9) // scan data or the end before any frame
                return std::nullopt;
            at += 2 + length;
        }
        return std::nullopt;
    }
    // The end-of-image marker closes the file (a truncated file lacks it).
    bool endsWhole(const QByteArray& data)
    {
        qsizetype end = data.size();
        while (end > 0 && (data[end - 1] == '\0' || data[end - 1] == '\n' || data[end - 1] == '\r'))
            --end; // padding some writers add
        return end >= 2 && quint8(data[end - 2]) == 0xFF && quint8(data[end - 1]) == 0xD9;
    }

    // Counts the warnings Qt's image readers give on this thread while it lives (a JPEG with
    // corrupt data still decodes, with a warning), and keeps them off the output: the picture
    // is written from its decoded pixels then. Messages of other threads pass on.
    class DecodeWarnings {
    public:
        DecodeWarnings()
        {
            mutex().lock();
            current = this;
            previous = qInstallMessageHandler(record);
        }
        ~DecodeWarnings()
        {
            qInstallMessageHandler(previous);
            current = nullptr;
            mutex().unlock();
        }
        DecodeWarnings(const DecodeWarnings&) = delete;
        DecodeWarnings& operator=(const DecodeWarnings&) = delete;

        int count = 0;

    private:
        static QMutex& mutex()
        {
            static QMutex m;
            return m;
        }
        static void record(QtMsgType type, const QMessageLogContext& context, const QString& message)
        {
            if (current && current->thread == QThread::currentThread() && type == QtWarningMsg) {
                ++current->count;
                return;
            }
            if (previous)
                previous(type, context, message);
        }

        static inline DecodeWarnings* current = nullptr;
        static inline QtMessageHandler previous = nullptr;
        QThread* thread = QThread::currentThread();
    };
} // namespace

Picture Picture::decode(const QByteArray& data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QByteArray format = reader.format(); // known before the read, not after
    int warnings = 0;
    Picture picture = [&] {
        DecodeWarnings decoding;
        Picture decoded(reader.read());
        warnings = decoding.count;
        return decoded;
    }();
    if (picture.isNull() || format != "jpeg" || reader.transformation() != QImageIOHandler::TransformationNone
        || warnings > 0 || !endsWhole(data))
        return picture;
    const std::optional<JpegFrame> frame = jpegFrame(data);
    if (frame && frame->precision == 8 && (frame->components == 1 || frame->components == 3)
        && QSize(frame->width, frame->height) == picture.image.size()) {
        picture.jpeg = data;
        picture.jpegComponents = frame->components;
    }
    return picture;
}

} // namespace report
