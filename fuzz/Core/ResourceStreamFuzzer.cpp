// A resource stream on arbitrary bytes, text or binary (the bytes 01 42 2A FF first): typed reads in the order
// the input's last bytes choose, as the readers of font and animated-texture definitions make them, until
// the stream is read to its end or a malformed value is refused; then the reports that quote the stream.
#include "fuzz/support/FuzzSupport.h"

#include "Core/Files/ResourceStream.h"

#include <algorithm>

namespace {

// How many of the last bytes choose the reads; each read in turn takes the next of them.
constexpr size_t READ_PLAN_LENGTH = 16;
constexpr int READ_KINDS = 10;

void ReadOne(ResourceStream& stream, int kind)
{
    switch (kind) {
    case 0: {
        int value = 0;
        stream.ReadInt(value);
        break;
    }
    case 1: {
        float value = 0.0f;
        stream.ReadFloat(value);
        break;
    }
    case 2:
        stream.ReadBool();
        break;
    case 3: {
        unsigned char value = 0;
        stream.ReadByte(value);
        break;
    }
    case 4:
        stream.ReadString();
        break;
    case 5:
        stream.ReadAABB2();
        break;
    case 6:
        stream.ReadExpectedToken('{');
        break;
    case 7:
        stream.ReadExpectedToken("BitmapFont");
        break;
    case 8: {
        char bytes[8];
        stream.ReadBytesDirectly(static_cast<int>(sizeof(bytes)), bytes);
        break;
    }
    default:
        stream.ReadPastWhitespaceAndComments();
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return RunReader([&] {
        ResourceStream stream(WriteInputFile(data, size, "Input.stream"));
        if (!stream.IsValid()) {
            return;
        }
        stream.GetLineText(1);
        stream.GetLineText(3);
        size_t planLength = std::min(size, READ_PLAN_LENGTH);
        const uint8_t* plan = data + size - planLength;
        // Every read moves on or marks the stream as read past its end; the limit only ends a plan of
        // reads that move nothing (such as skipping white space over and over).
        for (size_t step = 0;
             step < 4096 && stream.DataBytesRemaining() > 0 && stream.GetReadState() == RESOURCE_STREAM_READ_OK;
             ++step) {
            ReadOne(stream, planLength == 0 ? 0 : plan[step % planLength] % READ_KINDS);
            stream.GetReadContext();
        }
    });
}
