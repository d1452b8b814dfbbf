#pragma once

// WScript.Arguments and its Named and Unnamed views of the command line.
//
// Every argument after the script's name is in Arguments, in order. A named
// argument is one written as a switch: "/name:value" (the value is the text
// after the first ':'), "/name" (the value is ""), "/name+" and "/name-" (True
// and False). Names are case-insensitive; when one is given twice, the last one
// counts. Everything else is unnamed. On Linux an absolute path also starts with
// "/", so a switch's name must not hold another "/": "/tmp/x.txt" stays unnamed.

#include "script/object.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace qorcs {

// The parsed form of one argument when it is a switch.
struct NamedArgument {
    std::u16string name;
    vbs::Variant value;
};

// Whether `argument` is a switch; fills `out` when it is.
bool parseNamedArgument(std::u16string_view argument, NamedArgument &out);

// The command line split once into its views.
struct CommandLine {
    explicit CommandLine(std::vector<std::u16string> arguments);
    std::vector<std::u16string> all;
    std::vector<std::u16string> unnamed;
    std::vector<NamedArgument> named; // in order of first appearance
};

// WScript.Arguments: Item (the default member), Count, Length, Named, Unnamed,
// and For Each over every argument.
vbs::Variant makeArgumentsObject(std::shared_ptr<const CommandLine> commandLine);

// What a property that gives a collection answers: the collection, or, given
// arguments, its default member's answer to them, as WSH's objects do
// (`WScript.Arguments(0)`, `Arguments.Named("size")`, `Arguments.Unnamed(0)`).
bool collectionOrItem(vbs::Interpreter &vm, vbs::Variant collection, std::span<vbs::Variant> args,
                      vbs::Variant &result);

} // namespace qorcs
