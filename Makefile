# Front door: `make run` and `make test` install whatever is missing, build, and run.
# Everything else is CMake (build/ for Linux, build-windows/ for the Windows cross-build).

JOBS        ?= 2
RUN_DEBS    := cmake make g++ libboost-dev util-linux
TEST_DEBS   := $(RUN_DEBS) googletest libgtest-dev chromium g++-mingw-w64-x86-64-posix \
               wine64 wine unzip curl binutils fonts-dejavu-core poppler-utils fonts-wine \
               zbar-tools clang-format
WIN_TOOLCHAIN := cmake/mingw-w64-x86_64.cmake

.PHONY: run test build windows bench setup-run setup-test clean

run: setup-run build
	./build/tarnelo

test: setup-test build windows
	ctest --test-dir build --output-on-failure -j $(JOBS)

build: node_modules/.package-lock.json
	cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
	cmake --build build -j $(JOBS)

windows: node_modules/.package-lock.json
	cmake -S . -B build-windows -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
	      -DCMAKE_TOOLCHAIN_FILE=$(WIN_TOOLCHAIN)
	cmake --build build-windows -j $(JOBS)

bench: setup-test build windows
	node bench/run.mjs

# Debian packages: installed only when one is missing, so a prepared machine starts at once.
setup-run:
	@scripts/install-debs.sh $(RUN_DEBS)

setup-test:
	@scripts/install-debs.sh $(TEST_DEBS)

# The npm dependencies come from the lock file; reinstalled when the lock file changes.
node_modules/.package-lock.json: package-lock.json
	npm ci --no-audit --no-fund
	@touch $@

clean:
	rm -rf build build-windows
