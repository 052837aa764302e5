# The two set-up commands of the README.
.PHONY: run test deps build

deps:
	@bash scripts/install-deps.sh

build: deps
	cmake --preset default
	cmake --build --preset default

run: build
	./build/default/bin/ostrivo

test: build
	ctest --preset default
