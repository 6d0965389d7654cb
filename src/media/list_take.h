// Taking records off a module's list: the ones a predicate picks move, in their order,
// into a list of their own, which the caller then closes outside the list's lock.
#ifndef QV_MEDIA_LIST_TAKE_H
#define QV_MEDIA_LIST_TAKE_H

#include <iterator>
#include <list>

// Moves every element of `from` that pick(element) accepts to the returned list. The
// elements are relinked, not copied: nothing is allocated. The caller holds the lock
// that guards `from`.
template <class T, class Pick>
std::list<T> TakeFromList(std::list<T>& from, Pick pick) {
  std::list<T> taken;
  for (auto it = from.begin(); it != from.end();) {
    const auto next = std::next(it);
    if (pick(*it)) taken.splice(taken.end(), from, it);
    it = next;
  }
  return taken;
}

#endif  // QV_MEDIA_LIST_TAKE_H
