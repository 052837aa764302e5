# The two set-up commands of the README.
.PHONY: run test deps configure build program

deps:
	@bash scripts/install-deps.sh

configure: deps
	cmake --preset default

# The program and the libraries it links: all that `make run` needs.
program: configure
	cmake --build --preset default --target ostrivo

# Everything: the program, the tools, the tests and the benchmarks.
build: configure
	cmake --build --preset default

run: program
	./build/default/bin/ostrivo

test: build
	ctest --preset default
