/*
 * Node records of the XML tree and the arena that holds their memory. An arena hands out aligned
 * pieces of large chunks and frees them all at once when its reference count reaches zero. Each
 * record lives in arena memory and holds one arena reference, so the arena outlives every record.
 * Records are reference counted; each keeps its children, texts and clears in arrays, plus an
 * order array that records how they interleave.
 */
#include "Core/XMLNodeData.h"

#include <new>

namespace {
// Under AddressSanitizer every allocation gets a block of its own, so that the sanitizer sees the bounds
// of each name, text and array instead of one large chunk.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool ONE_BLOCK_PER_ALLOCATION = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool ONE_BLOCK_PER_ALLOCATION = true;
#else
constexpr bool ONE_BLOCK_PER_ALLOCATION = false;
#endif
#else
constexpr bool ONE_BLOCK_PER_ALLOCATION = false;
#endif

constexpr size_t SMALLEST_CHUNK = 256;
constexpr size_t LARGEST_GROWN_CHUNK = size_t(8) << 20;
} // namespace

XMLArena* XMLArena::Create(size_t sizeHint)
{
    // A hint of 100 gives a 256-byte first chunk.
    return new XMLArena(sizeHint < SMALLEST_CHUNK ? SMALLEST_CHUNK : sizeHint);
}

void XMLArena::Release()
{
    if (--m_referenceCount == 0) {
        delete this;
    }
}

void* XMLArena::Allocate(size_t size, size_t alignment)
{
    // Rounds the used size up to the alignment, which must be a power of two: 13 bytes used with
    // alignment 8 gives offset 16.
    size_t offset = (m_chunkUsed + alignment - 1) & ~(alignment - 1);
    // The unused tail of the current chunk is abandoned, not reused.
    if (ONE_BLOCK_PER_ALLOCATION || !m_chunk || offset + size > m_chunkSize) {
        AddChunk(size);
        offset = 0;
    }
    m_chunkUsed = offset + size;
    return m_chunk + offset;
}

void XMLArena::AddChunk(size_t minimumSize)
{
    // The chunk is the larger of the grown size and the request. Growth doubles only while below 8
    // MiB.
    size_t size = ONE_BLOCK_PER_ALLOCATION ? minimumSize : m_nextChunkSize;
    if (size < minimumSize) {
        size = minimumSize;
    }
    // A zero-byte request still gets a chunk of its own byte.
    if (size == 0) {
        size = 1;
    }
    // Earlier chunks stay in the list until the arena dies, so pointers handed out before remain
    // valid.
    m_chunks.push_back(std::make_unique_for_overwrite<char[]>(size));
    m_chunk = m_chunks.back().get();
    m_chunkSize = size;
    m_chunkUsed = 0;
    if (m_nextChunkSize < LARGEST_GROWN_CHUNK) {
        m_nextChunkSize *= 2;
    }
}

char* XMLArena::CopyText(const char* text, size_t length)
{
    // One byte more, for the terminator.
    char* copy = static_cast<char*>(Allocate(length + 1, 1));
    if (length > 0) {
        std::memcpy(copy, text, length);
    }
    copy[length] = '\0';
    return copy;
}

XMLNodeData* XMLNodeData::Create(XMLArena& arena, const char* name, size_t nameLength, bool declaration)
{
    XMLNodeData* data = new (arena.Allocate(sizeof(XMLNodeData), alignof(XMLNodeData))) XMLNodeData();
    data->name = name ? arena.CopyText(name, nameLength) : nullptr;
    data->declaration = declaration;
    data->arena = &arena;
    // Each record holds the arena alive.
    arena.AddReference();
    return data;
}

void XMLNodeData::AddReference(XMLNodeData* data)
{
    if (data) {
        ++data->referenceCount;
    }
}

void XMLNodeData::Release(XMLNodeData* data)
{
    if (data && --data->referenceCount <= 0) {
        Free(data);
    }
}

// A record whose last reference went: its children lose the array's reference and survive only where
// someone else holds them.
void XMLNodeData::Free(XMLNodeData* data)
{
    // RemoveChild only unlinks, so the parent's array forgets this record without releasing it
    // again.
    if (data->parent) {
        int index = data->parent->FindChild(data);
        if (index >= 0) {
            data->parent->RemoveChild(index);
        }
    }
    data->ReleaseContent();
    // The arena is read before the destructor, since Release may delete the arena and the record's
    // memory with it.
    XMLArena* arena = data->arena;
    data->~XMLNodeData();
    arena->Release();
}

int XMLNodeData::FindChild(const XMLNodeData* child) const
{
    for (int i = 0; i < children.count; ++i) {
        if (children[i] == child) {
            return i;
        }
    }
    return -1;
}

int XMLNodeData::FindOrderEntry(int entry) const
{
    for (int i = 0; i < order.count; ++i) {
        if (order[i] == entry) {
            return i;
        }
    }
    return -1;
}

void XMLNodeData::ShiftOrderIndices(XMLOrderKind kind, int fromIndex, int delta)
{
    for (int i = 0; i < order.count; ++i) {
        if (GetXMLOrderKind(order[i]) == kind && GetXMLOrderIndex(order[i]) >= fromIndex) {
            order[i] += delta * 4;
        }
    }
}

void XMLNodeData::InsertChild(XMLNodeData* child, int childIndex, int orderIndex)
{
    // Shifting first moves entries at childIndex and after up by one. With children A and B and an
    // insert at 1, B's entry goes from 1 to 2 and the new entry takes 1.
    ShiftOrderIndices(XML_ORDER_CHILD, childIndex, +1);
    children.Insert(*arena, childIndex, child);
    order.Insert(*arena, orderIndex, MakeXMLOrderEntry(childIndex, XML_ORDER_CHILD));
    child->parent = this;
}

XMLNodeData* XMLNodeData::RemoveChild(int index)
{
    XMLNodeData* child = children[index];
    order.Erase(FindOrderEntry(MakeXMLOrderEntry(index, XML_ORDER_CHILD)));
    children.Erase(index);
    ShiftOrderIndices(XML_ORDER_CHILD, index + 1, -1);
    child->parent = nullptr;
    return child;
}

void XMLNodeData::AppendText(const char* text)
{
    // The text count is read before appending, so it is the new text's index.
    order.Append(*arena, MakeXMLOrderEntry(texts.count, XML_ORDER_TEXT));
    texts.Append(*arena, text);
}

void XMLNodeData::RemoveClear(int index)
{
    order.Erase(FindOrderEntry(MakeXMLOrderEntry(index, XML_ORDER_CLEAR)));
    clears.Erase(index);
    ShiftOrderIndices(XML_ORDER_CLEAR, index + 1, -1);
}

void XMLNodeData::ReleaseContent()
{
    // Each child's parent is cleared before its release, so its Free does not search this array.
    XMLArray<XMLNodeData*> released = children;
    children.Reset();
    for (int i = 0; i < released.count; ++i) {
        released[i]->parent = nullptr;
        Release(released[i]);
    }
    texts.Reset();
    clears.Reset();
    attributes.Reset();
    order.Reset();
    name = nullptr;
}
