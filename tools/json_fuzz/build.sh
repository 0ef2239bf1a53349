#!/usr/bin/env bash
# Builds the JSON reader fuzz target with clang's libFuzzer, ASan and UBSan.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
OUT="${1:-/tmp/fuzz_json_reader}"
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -I"$ROOT" \
  "$ROOT/tools/json_fuzz/fuzz_json_reader.cpp" \
  "$ROOT"/engine/data/JsonReader.cpp "$ROOT"/engine/data/JsonValue.cpp "$ROOT"/engine/data/JsonWriter.cpp \
  "$ROOT"/engine/data/SerializationException.cpp "$ROOT"/engine/data/Streams.cpp "$ROOT"/engine/data/StreamUtils.cpp \
  "$ROOT"/engine/data/BufferUtils.cpp "$ROOT"/engine/backend_ios/core/Buffer.cpp "$ROOT"/engine/backend_ios/core/FileHandle.cpp \
  "$ROOT"/engine/backend_ios/core/Ruv.cpp "$ROOT"/engine/utils/lang/*.cpp "$ROOT"/engine/utils/reflect/*.cpp \
  $(pkg-config --cflags --libs icu-uc) -ldl -lpthread -o "$OUT"
echo "built $OUT"
