#pragma once
// Which entry of the list of maps is selected after one is removed: the one
// that took the removed one's place, or the new last one, so that Delete can
// be pressed again and the next key acts on an entry the user can see.
namespace zindle {

// -1 (none) once the list is empty.
inline int SelectionAfterRemoval(int removedIndex, int countAfter) {
    if (countAfter <= 0) return -1;
    return removedIndex < countAfter ? removedIndex : countAfter - 1;
}

}  // namespace zindle
