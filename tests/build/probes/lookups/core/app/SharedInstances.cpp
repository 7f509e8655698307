// The composition root may read the registry, for build.shared_lookups_caught.
Something& Something::shared() {
    return *Registry::instance().shared<Something>([] { return std::make_shared<Something>(thePlatform()); });
}
