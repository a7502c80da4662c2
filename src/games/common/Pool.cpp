/*
 * Fills a list with renamed copies of one template; without a valid template the list comes back
 * empty.
 */
#include "games/common/Pool.h"

namespace gamekit {

std::vector<eng::Object*> MakePool(eng::Engine& engine, const eng::Template& prefab,
                                   eng::Object& parent, int count, const std::string& name) {
    std::vector<eng::Object*> pool;
    if (!prefab) return pool;
    // A negative count would become a huge size_t here, so it reserves nothing; the loop then
    // makes no copies.
    pool.reserve(size_t(count > 0 ? count : 0));
    for (int i = 0; i < count; ++i) {
        eng::Object& o = engine.Instantiate(prefab, &parent);
        o.SetName(name);
        pool.push_back(&o);
    }
    return pool;
}

}  // namespace gamekit
