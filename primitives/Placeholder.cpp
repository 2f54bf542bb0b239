// replaced by the primitives sources
