#include "platform/JpegHuffmanCheck.h"

#include <cstddef>

namespace furrow {
namespace {

constexpr unsigned char kDht = 0xC4, kSos = 0xDA, kEoi = 0xD9;

// Markers without a length: start of image, TEM and the restarts.
bool Standalone(unsigned char marker) { return marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7); }

class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    bool AtEnd() const { return at_ >= bytes_.size(); }
    // Past the end reads as zero, as the decoder reads it.
    unsigned char Byte() { return AtEnd() ? 0 : static_cast<unsigned char>(bytes_[at_++]); }
    std::size_t Length() {
        std::size_t high = Byte();
        return high << 8 | Byte();
    }
    void Skip(std::size_t n) { at_ = n > bytes_.size() - at_ ? bytes_.size() : at_ + n; }
    std::size_t Position() const { return at_; }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

// The tables of one DHT segment whose length bytes have been read; false on one over 256 codes.
bool TablesFit(Reader& in, std::size_t length) {
    const std::size_t end = in.Position() + (length >= 2 ? length - 2 : 0);
    while (in.Position() < end && !in.AtEnd()) {
        in.Byte();  // table class and number
        std::size_t codes = 0;
        for (int i = 0; i < 16; ++i) codes += in.Byte();
        if (codes > 256) return false;
        in.Skip(codes);
    }
    return true;
}

// The next marker at a segment boundary: stray bytes and fill bytes are passed over.
unsigned char NextMarker(Reader& in) {
    while (!in.AtEnd()) {
        if (in.Byte() != 0xFF) continue;
        unsigned char marker = in.Byte();
        while (marker == 0xFF) marker = in.Byte();
        return marker;
    }
    return kEoi;
}

// Past the entropy-coded data of a scan: the first marker that is not a stuffed byte or a restart.
unsigned char EndOfScan(Reader& in) {
    for (;;) {
        unsigned char marker = NextMarker(in);
        if (marker != 0x00 && !(marker >= 0xD0 && marker <= 0xD7)) return marker;
    }
}

}  // namespace

bool JpegHuffmanTablesFit(std::string_view bytes) {
    Reader in(bytes);
    in.Skip(2);  // the start-of-image marker
    // The decoder stops at the end-of-image marker; what follows it is never read.
    for (unsigned char marker = NextMarker(in); marker != kEoi;) {
        if (marker == 0x00 || Standalone(marker)) {
            marker = NextMarker(in);
            continue;
        }
        const std::size_t length = in.Length();
        if (marker == kDht) {
            if (!TablesFit(in, length)) return false;
        } else {
            in.Skip(length >= 2 ? length - 2 : 0);
        }
        marker = marker == kSos ? EndOfScan(in) : NextMarker(in);
    }
    return true;
}

}  // namespace furrow
