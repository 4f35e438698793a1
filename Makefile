# Everything a fresh Debian 12 / Ubuntu machine needs: `make run`, `make test`.
# SETUP=0 skips the package check, for those who manage their own packages.
BUILD_DIR ?= build
SETUP ?= 1
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

.PHONY: setup configure build build-program run test package bench fuzz install clean format check-format

setup:
	@if [ "$(SETUP)" != 0 ]; then bash scripts/setup.sh $(SETUP_GROUPS); fi

configure: setup
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_OPTIONS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# The program and its companion alone: whoever wants the window does not wait
# for the tests to build.
build-program: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target ohmira ohmira-cli

run: build-program
	./$(BUILD_DIR)/ohmira

# The tests are the developer's net: there a warning fails the build.
test: CMAKE_OPTIONS += -DOHMIRA_WERROR=ON
test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The Debian package: a Release build with Debian's hardening flags, then
# cpack; ohmira_<version>_<architecture>.deb is copied here and checked by
# lintian. Maintainer: PACKAGE_CMAKE_ARGS='-DOHMIRA_MAINTAINER_NAME=… -DOHMIRA_MAINTAINER_EMAIL=…'
PACKAGE_DIR ?= build-package
PACKAGE_CMAKE_ARGS ?=
DEB_BUILD_FLAGS = DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get

package: setup
	@cmake -S . -B $(PACKAGE_DIR) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
	  -DCMAKE_CXX_FLAGS="$$($(DEB_BUILD_FLAGS) CPPFLAGS) $$($(DEB_BUILD_FLAGS) CXXFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$($(DEB_BUILD_FLAGS) LDFLAGS)" $(PACKAGE_CMAKE_ARGS) >/dev/null
	@cmake --build $(PACKAGE_DIR) -j $(JOBS)
	@rm -f $(PACKAGE_DIR)/*.deb
	@cd $(PACKAGE_DIR) && cpack -G DEB
	@for deb in $(PACKAGE_DIR)/*.deb; do \
	  cp "$$deb" . && echo "== lintian $${deb##*/}" && lintian --fail-on error,warning "$${deb##*/}" || exit 1; \
	done

FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
# FUZZ_RUNS=N instead runs each target for N inputs from FUZZ_SEED, starting
# from a fresh copy of the saved corpus, so that every run repeats the last
# exactly (CI): no reloading by the clock, and fixed addresses and hashes,
# which the comparisons libFuzzer learns from would otherwise see. Found
# inputs are then kept only in $(FUZZ_DIR)/fixed.
FUZZ_RUNS ?=
FUZZ_SEED ?= 1
FUZZ_TARGETS := fuzz_judge fuzz_analyse_line fuzz_line_reader fuzz_parts_list

fuzz: SETUP_GROUPS = fuzz
fuzz: setup
	@cmake -S . -B $(FUZZ_DIR) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DBUILD_TESTING=OFF -DOHMIRA_BUILD_FUZZ=ON \
	  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined,fuzzer-no-link -fno-omit-frame-pointer -fno-sanitize-recover=undefined" >/dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS) --target $(FUZZ_TARGETS)
	@for t in $(FUZZ_TARGETS); do \
	  name=$${t#fuzz_}; \
	  if [ -n "$(FUZZ_RUNS)" ]; then \
	    corpus=$(FUZZ_DIR)/fixed/$$name; rm -rf $$corpus; mkdir -p $$corpus; \
	    cp fuzz/corpus/$$name/* $$corpus/; \
	    echo "== $$t for $(FUZZ_RUNS) runs from seed $(FUZZ_SEED)"; \
	    set -- setarch $$(uname -m) -R ./$(FUZZ_DIR)/fuzz/$$t -seed=$(FUZZ_SEED) -runs=$(FUZZ_RUNS) -reload=0 $$corpus; \
	  else \
	    corpus=$(FUZZ_DIR)/corpus/$$name; mkdir -p $$corpus; \
	    echo "== $$t for $(FUZZ_SECONDS) s"; \
	    set -- ./$(FUZZ_DIR)/fuzz/$$t -max_total_time=$(FUZZ_SECONDS) $$corpus fuzz/corpus/$$name; \
	  fi; \
	  QT_QPA_PLATFORM=offscreen QT_HASH_SEED=0 "$$@" -timeout=10 -rss_limit_mb=2048 \
	    -artifact_prefix=$(FUZZ_DIR)/$$name- || exit 1; \
	done

BENCH_DIR ?= build-bench
BENCH_TARGETS := ohmira-bench ohmira-bench-startup ohmira-bench-minimal-qt ohmira-bench-generate ohmira-bench-parts-window ohmira-bench-parts ohmira-cli

bench: SETUP_GROUPS = bench
bench: setup
	@cmake -S . -B $(BENCH_DIR) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DOHMIRA_BUILD_BENCH=ON >/dev/null
	@cmake --build $(BENCH_DIR) -j $(JOBS) --target $(BENCH_TARGETS)
	@bash bench/run_bench.sh $(BENCH_DIR)

install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

check-format:
	clang-format --dry-run -Werror $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD_DIR)
