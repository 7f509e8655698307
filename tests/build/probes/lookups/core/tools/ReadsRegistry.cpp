// A file outside the composition root that reaches the registry itself, for build.shared_lookups_caught.
void readsRegistry() {
    auto& registry = Registry::instance();
    registry.platform().mainQueue().post([] {});
    Registry::instance().platform();
}
