#pragma once
// The record behind an XMLNode handle, and the memory its document lives in. Only the XML code includes
// this; everyone else holds XMLNode handles.
//
// A parsed document is tens of thousands of small records, names and arrays. They come from one XMLArena
// per document instead of one heap block each, which keeps parsing and freeing a map file cheap. Every
// record holds a reference on the arena it was made in, so a record that outlives its tree (a handle kept
// by a loader, a node moved into another tree) keeps its memory valid; a document that nothing outside
// reaches goes whole when its top does.
#include "Core/Xml/XMLNode.h"

#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

// Under AddressSanitizer the arena keeps every byte it has not handed out poisoned, with a red zone before
// each allocation, so that the sanitizer sees the bounds of each name, text and array inside a chunk while
// the chunks, the free space lent to the parser and the spare chunk work as in any other build.
#if defined(__SANITIZE_ADDRESS__)
#define XML_ARENA_POISONS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define XML_ARENA_POISONS 1
#endif
#endif
#ifndef XML_ARENA_POISONS
#define XML_ARENA_POISONS 0
#endif

#if XML_ARENA_POISONS
#include <sanitizer/asan_interface.h>
inline void PoisonXMLArenaBytes(const void* begin, size_t size)
{
    ASAN_POISON_MEMORY_REGION(begin, size);
}
inline void UnpoisonXMLArenaBytes(const void* begin, size_t size)
{
    ASAN_UNPOISON_MEMORY_REGION(begin, size);
}
#else
inline void PoisonXMLArenaBytes(const void*, size_t) {}
inline void UnpoisonXMLArenaBytes(const void*, size_t) {}
#endif

class XMLArena
{
public:
    static constexpr bool POISONS = XML_ARENA_POISONS != 0;
    // Under the sanitizer: the poisoned bytes before each allocation, the alignment of every allocation to the
    // sanitizer's granule, and the most free space lent at once.
    static constexpr size_t RED_ZONE = POISONS ? 16 : 0;
    static constexpr size_t POISON_GRANULE = POISONS ? 8 : 1;
    static constexpr size_t LENT_WINDOW = 4096;

    // A new arena holding one reference. sizeHint is roughly what the caller expects to allocate.
    static XMLArena* Create(size_t sizeHint);
    void AddReference() { ++m_referenceCount; }
    void Release();

    // References to the arena's records from outside its own child arrays: handles, and child arrays of
    // other documents' records. Children from other documents are counted too. With neither, a document
    // whose parentless top loses its last reference can only be reached from that top, and goes whole.
    void AddOutsideReference() { ++m_outsideReferences; }
    void ReleaseOutsideReference() { --m_outsideReferences; }
    void AddForeignChild() { ++m_foreignChildren; }
    void ReleaseForeignChild() { --m_foreignChildren; }
    bool IsReachableOnlyFromWithin() const { return m_outsideReferences == 0 && m_foreignChildren == 0; }
    // Frees the arena with every record in it, whatever their references.
    static void DestroyWithRecords(XMLArena* arena) { delete arena; }

    void* Allocate(size_t size, size_t alignment)
    {
        if constexpr (POISONS) {
            alignment = alignment < POISON_GRANULE ? POISON_GRANULE : alignment;
        }
        size_t offset = (m_chunkUsed + RED_ZONE + alignment - 1) & ~(alignment - 1);
        if (!m_chunk || offset + size > m_chunkSize) {
            AddChunk(size);
            offset = 0;
        }
        m_chunkUsed = offset + size;
        UnpoisonXMLArenaBytes(m_chunk + offset, size);
        return m_chunk + offset;
    }
    template <typename T> T* AllocateArray(int count)
    {
        return static_cast<T*>(Allocate(sizeof(T) * static_cast<size_t>(count), alignof(T)));
    }
    // The free space after the latest allocation, from its first byte aligned for T up to *limit (none when
    // that byte lies past the limit): a caller that allocates nothing else meanwhile may fill it and then
    // claim what it used. Only after a first allocation. Under the sanitizer at most LENT_WINDOW bytes are
    // lent, and what was lent and not claimed is poisoned again when space is next lent or claimed.
    template <typename T> T* GetFreeSpace(const char** limit)
    {
        constexpr size_t alignment = alignof(T) < POISON_GRANULE ? POISON_GRANULE : alignof(T);
        const size_t start = (m_chunkUsed + RED_ZONE + alignment - 1) & ~(alignment - 1);
        *limit = m_chunk + m_chunkSize;
        if constexpr (POISONS) {
            PoisonLentSpace();
            if (start < m_chunkSize) {
                const size_t end = m_chunkSize - start > LENT_WINDOW ? start + LENT_WINDOW : m_chunkSize;
                UnpoisonXMLArenaBytes(m_chunk + start, end - start);
                m_lent = LentSpace{m_chunk, start, end, 0};
                *limit = m_chunk + end;
            }
        }
        return reinterpret_cast<T*>(m_chunk + start);
    }
    // Makes the free space up to end allocated.
    void ClaimFreeSpace(const void* end)
    {
        m_chunkUsed = static_cast<size_t>(static_cast<const char*>(end) - m_chunk);
        if constexpr (POISONS) {
            PoisonLentSpace();
        }
    }
    // A zero-terminated copy of length bytes of text.
    char* CopyText(const char* text, size_t length);
    char* CopyText(const char* text) { return text ? CopyText(text, std::strlen(text)) : nullptr; }

private:
    struct Chunk
    {
        std::unique_ptr<char[]> memory;
        size_t size;
    };

    // Free space lent to a caller, in the chunk it lies in. The chunk's allocations since then lie below its
    // use, which is the arena's while the chunk is current and was kept when the arena left it.
    struct LentSpace
    {
        char* chunk = nullptr;
        size_t begin = 0;
        size_t end = 0;
        size_t usedWhenLeft = 0;
    };

    explicit XMLArena(size_t firstChunkSize) : m_nextChunkSize(firstChunkSize) {}
    ~XMLArena();
    void AddChunk(size_t minimumSize);
    // Poisons again what of the lent space no allocation has taken since.
    void PoisonLentSpace();

    std::vector<Chunk> m_chunks;
    char* m_chunk = nullptr;
    size_t m_chunkSize = 0;
    size_t m_chunkUsed = 0;
    size_t m_nextChunkSize;
    int m_referenceCount = 1; // live records and whoever is building in the arena
    int m_outsideReferences = 0;
    int m_foreignChildren = 0;
    LentSpace m_lent;
};

// A growable array whose items live in an arena. Items are plain values; growing leaves the old block to
// the arena.
template <typename T> struct XMLArray
{
    static constexpr int SMALL_COPY_COUNT = 8;

    T* items = nullptr;
    int count = 0;
    int capacity = 0;

    T& operator[](int i) const { return items[i]; }
    void Reserve(XMLArena& arena, int wanted);
    void Append(XMLArena& arena, const T& item) { Insert(arena, count, item); }
    void Insert(XMLArena& arena, int index, const T& item);
    void Erase(int index);
    // Replaces the contents with exactly the given items.
    void Assign(XMLArena& arena, const T* source, int sourceCount);
    // Copies the given items into storage (room for exactly them) and holds that; nothing when there are none.
    void Adopt(T* storage, const T* source, int sourceCount);
    void Reset() { *this = XMLArray(); }
};

// Kinds of entries in a node's document order: each entry is (index within its own array * 4 + kind).
enum XMLOrderKind
{
    XML_ORDER_CHILD = 0,
    XML_ORDER_TEXT = 2,
    XML_ORDER_CLEAR = 3
};
constexpr int MakeXMLOrderEntry(int index, XMLOrderKind kind)
{
    return index * 4 + kind;
}
constexpr int GetXMLOrderIndex(int entry)
{
    return entry >> 2;
}
constexpr XMLOrderKind GetXMLOrderKind(int entry)
{
    return static_cast<XMLOrderKind>(entry & 3);
}

// The texts and clears of an element that has any, with the document order of all its content. Most
// elements of a data file hold only child elements and do without: their order is their children's.
struct XMLMixedContent
{
    XMLArray<const char*> texts;
    XMLArray<XMLClear> clears;
    XMLArray<int> order;

    static XMLMixedContent* Create(XMLArena& arena)
    {
        return new (arena.Allocate(sizeof(XMLMixedContent), alignof(XMLMixedContent))) XMLMixedContent();
    }
    // Mixed content holding exactly the given items, made with its arrays in one block: the parser makes one
    // for every element with a text, and most hold that one text alone.
    static XMLMixedContent* Create(XMLArena& arena, const char* const* texts, int textCount, const XMLClear* clears,
                                   int clearCount, const int* order, int orderCount);
};

struct XMLNodeData
{
    const char* name = nullptr;      // null for the nameless top node of a parsed document
    XMLNodeData* parent = nullptr;   // not a reference
    XMLArena* arena = nullptr;       // referenced
    XMLArray<XMLNodeData*> children; // each holds one reference
    XMLArray<XMLAttribute> attributes;
    XMLMixedContent* mixed = nullptr;
    int referenceCount = 0;
    bool declaration = false;
    bool used = false;

    // A parentless record without references, made in arena.
    static XMLNodeData* Create(XMLArena& arena, const char* name, size_t nameLength, bool declaration);
    // References held by child arrays.
    static void AddReference(XMLNodeData* data);
    static void Release(XMLNodeData* data);
    // References held by XMLNode handles.
    static void AddHandleReference(XMLNodeData* data);
    static void ReleaseHandleReference(XMLNodeData* data);

    int GetTextCount() const { return mixed ? mixed->texts.count : 0; }
    int GetClearCount() const { return mixed ? mixed->clears.count : 0; }
    const char* GetText(int i) const { return mixed->texts[i]; }
    const XMLClear& GetClear(int i) const { return mixed->clears[i]; }
    int GetOrderCount() const { return mixed ? mixed->order.count : children.count; }
    int GetOrderEntry(int i) const { return mixed ? mixed->order[i] : MakeXMLOrderEntry(i, XML_ORDER_CHILD); }
    // The mixed content, made (with the children's order) when the element had none.
    XMLMixedContent& GetMixedContent();

    bool HasContent() const { return children.count + GetTextCount() + GetClearCount() > 0; }
    int FindChild(const XMLNodeData* child) const;
    int FindOrderEntry(int entry) const;

    // Makes child (parentless) the child at childIndex and the order entry at orderIndex.
    void InsertChild(XMLNodeData* child, int childIndex, int orderIndex);
    // Removes the child at index from both arrays, clears its parent and returns the array's reference
    // to the caller.
    XMLNodeData* RemoveChild(int index);
    void RemoveClear(int index);
    // Frees everything the record holds, the name included.
    void ReleaseContent();

private:
    void ShiftOrderIndices(XMLOrderKind kind, int fromIndex, int delta);
    // Bookkeeping of a child array slot that starts or stops holding child.
    void LinkChild(XMLNodeData* child);
    void UnlinkChild(XMLNodeData* child);
    static void Free(XMLNodeData* data);
};

// Inline: the parser makes one for every element.
inline XMLNodeData* XMLNodeData::Create(XMLArena& arena, const char* name, size_t nameLength, bool declaration)
{
    XMLNodeData* data = new (arena.Allocate(sizeof(XMLNodeData), alignof(XMLNodeData))) XMLNodeData();
    data->name = name ? arena.CopyText(name, nameLength) : nullptr;
    data->declaration = declaration;
    data->arena = &arena;
    arena.AddReference();
    return data;
}

inline XMLMixedContent* XMLMixedContent::Create(XMLArena& arena, const char* const* texts, int textCount,
                                                const XMLClear* clears, int clearCount, const int* order,
                                                int orderCount)
{
    static_assert(alignof(XMLMixedContent) >= alignof(XMLClear) && alignof(XMLClear) >= alignof(int) &&
                  sizeof(XMLClear) % alignof(int) == 0 && sizeof(const char*) % alignof(XMLClear) == 0);
    const size_t textBytes = sizeof(const char*) * static_cast<size_t>(textCount);
    const size_t clearBytes = sizeof(XMLClear) * static_cast<size_t>(clearCount);
    const size_t orderBytes = sizeof(int) * static_cast<size_t>(orderCount);
    char* block = static_cast<char*>(
        arena.Allocate(sizeof(XMLMixedContent) + textBytes + clearBytes + orderBytes, alignof(XMLMixedContent)));
    auto* mixed = new (block) XMLMixedContent();
    block += sizeof(XMLMixedContent);
    mixed->texts.Adopt(reinterpret_cast<const char**>(block), texts, textCount);
    mixed->clears.Adopt(reinterpret_cast<XMLClear*>(block + textBytes), clears, clearCount);
    mixed->order.Adopt(reinterpret_cast<int*>(block + textBytes + clearBytes), order, orderCount);
    return mixed;
}

template <typename T> void XMLArray<T>::Reserve(XMLArena& arena, int wanted)
{
    if (wanted <= capacity) {
        return;
    }
    int newCapacity = capacity < 4 ? 4 : capacity * 2;
    if (newCapacity < wanted) {
        newCapacity = wanted;
    }
    T* grown = arena.AllocateArray<T>(newCapacity);
    if (count > 0) {
        std::memcpy(static_cast<void*>(grown), items, sizeof(T) * static_cast<size_t>(count));
    }
    items = grown;
    capacity = newCapacity;
}

template <typename T> void XMLArray<T>::Insert(XMLArena& arena, int index, const T& item)
{
    Reserve(arena, count + 1);
    std::memmove(static_cast<void*>(items + index + 1), items + index, sizeof(T) * static_cast<size_t>(count - index));
    items[index] = item;
    ++count;
}

template <typename T> void XMLArray<T>::Erase(int index)
{
    std::memmove(static_cast<void*>(items + index), items + index + 1,
                 sizeof(T) * static_cast<size_t>(count - index - 1));
    --count;
}

template <typename T> void XMLArray<T>::Assign(XMLArena& arena, const T* source, int sourceCount)
{
    Reset();
    if (sourceCount > 0) {
        Adopt(arena.AllocateArray<T>(sourceCount), source, sourceCount);
    }
}

template <typename T> void XMLArray<T>::Adopt(T* storage, const T* source, int sourceCount)
{
    Reset();
    if (sourceCount == 0) {
        return;
    }
    items = storage;
    // A parsed element has a few attributes and children: copied in place, without a call.
    if (sourceCount <= SMALL_COPY_COUNT) {
        for (int i = 0; i < sourceCount; ++i) {
            items[i] = source[i];
        }
    } else {
        std::memcpy(static_cast<void*>(items), source, sizeof(T) * static_cast<size_t>(sourceCount));
    }
    count = capacity = sourceCount;
}
