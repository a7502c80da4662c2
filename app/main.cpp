#include "platform/scene/Engine.h"

int main() {
    eng::Engine engine;
    return 0;
}
