#pragma once
// The pairs of objects that overlapped at a map's last update: entity with entity (the one with the smaller
// entity number first) and entity with tile. A pair is known by the numbers of its two objects, which no
// other object ever has, so the sets walk in the same order in every run.
//
// Trigger commands run while a set is walked and may remove the pair being visited, or any other, and
// insert new ones: after a visit that changed the set the walk finds the next pair from the key it has just
// visited, never from an iterator that a command may have invalidated.
#include <iterator>
#include <map>
#include <utility>

class QuillonEntity;
class QuillonTile;

struct EntityPair
{
    QuillonEntity* first = nullptr;  // the smaller entity number
    QuillonEntity* second = nullptr; // the larger
};

struct TileEntityPair
{
    QuillonEntity* entity = nullptr;
    QuillonTile* tile = nullptr;
};

template <typename Pair> class OverlapPairSet
{
public:
    // The numbers of the two objects, in the pair's order.
    using Key = std::pair<int, int>;

    bool Contains(const Key& key) const { return m_pairs.count(key) > 0; }
    // False, and nothing changed, when the pair is there already.
    bool Insert(const Key& key, const Pair& pair)
    {
        ++m_changeCount;
        return m_pairs.emplace(key, pair).second;
    }
    void Erase(const Key& key)
    {
        ++m_changeCount;
        m_pairs.erase(key);
    }
    size_t GetCount() const { return m_pairs.size(); }
    bool IsEmpty() const { return m_pairs.empty(); }

    // Visits each pair in key order with a copy of it; the visitor may change the set as it likes. Pairs
    // inserted beyond the one being visited are visited in their turn.
    template <typename Visitor> void ForEach(Visitor visit)
    {
        auto next = m_pairs.begin();
        while (next != m_pairs.end()) {
            const Key key = next->first;
            const Pair pair = next->second;
            const unsigned changeCountBefore = m_changeCount;
            visit(key, pair);
            next = m_changeCount == changeCountBefore ? std::next(next) : m_pairs.upper_bound(key);
        }
    }

    // Removes every pair for which the test holds.
    template <typename Test> void EraseIf(Test test)
    {
        for (auto it = m_pairs.begin(); it != m_pairs.end();) {
            it = test(it->second) ? m_pairs.erase(it) : std::next(it);
        }
    }

private:
    std::map<Key, Pair> m_pairs;
    // Counts the changes, so that a walk takes the next pair by its iterator while nothing changed.
    unsigned m_changeCount = 0;
};

using EntityPairSet = OverlapPairSet<EntityPair>;
using TileEntityPairSet = OverlapPairSet<TileEntityPair>;
