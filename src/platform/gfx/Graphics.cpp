/*
 * Keeps the frame's draw callbacks in ascending order, sorting lazily: adding or reordering a
 * layer only marks the list, and DrawAll sorts it before drawing, equal orders staying as they
 * were listed.
 */
#include "platform/gfx/Graphics.h"

#include <algorithm>

namespace eng {

int DrawLayers::Add(int order, std::function<void(Graphics&)> draw) {
    layers_.push_back({next_, order, std::move(draw)});
    dirty_ = true;
    return next_++;
}

void DrawLayers::Remove(int id) {
    std::erase_if(layers_, [id](const Layer& l) { return l.id == id; });
}

void DrawLayers::SetOrder(int id, int order) {
    for (auto& l : layers_)
        if (l.id == id && l.order != order) {
            l.order = order;
            dirty_ = true;
        }
}

void DrawLayers::DrawAll(Graphics& g) {
    if (dirty_) {
        std::stable_sort(layers_.begin(), layers_.end(),
                         [](const Layer& a, const Layer& b) { return a.order < b.order; });
        dirty_ = false;
    }
    for (size_t i = 0; i < layers_.size(); ++i) {
        // Draw from a copy, as a callback may add or remove layers.
        auto draw = layers_[i].draw;
        draw(g);
    }
}

}  // namespace eng
