function Tester.onInit ( )
	local rows = {
		test.row ( string.isEmpty, { "" }, true ),
		test.row ( string.isEmpty, { "a" }, false ),
		test.row ( string.isEmpty, { 0 }, false ),
		test.row ( string.getLength, { "abc" }, 3 ),
		test.row ( string.getLength, { 12.5 }, 4 ),
		test.row ( string.getLength, { "ab\0cd" }, 2 ),
		test.row ( string.getByte, { "a\233", 1 }, -23 ),
		test.row ( string.getByte, { "abc", 0 }, 97 ),
		test.row ( string.getByte, { "abc", 3 }, -1 ),
		test.row ( string.getByte, { "abc", -1 }, -1 ),
		test.row ( string.replace, { "aabab", "ab", "x" }, "axx" ),
		test.row ( string.replace, { "aaab", "aab", "x" }, "aaab" ),
		test.row ( string.replace, { "abcabc", "b" }, "acac" ),
		test.row ( string.replace, { "abc", "", "x" }, "abc" ),
		test.row ( string.replace, { "abab", "ab", "abab" }, "abababab" ),
		test.row ( string.contains, { "hello", "ll" }, true ),
		test.row ( string.contains, { "hello", "L" }, false ),
		test.row ( string.contains, { "hello", "" }, true ),
		test.row ( string.contains, { "", "" }, true ),
		test.row ( string.findFirst, { "abcabc", "bc", 2 }, 4 ),
		test.row ( string.findFirst, { "abcabc", "bc", 0 }, 1 ),
		test.row ( string.findFirst, { "abcabc", "bc", -1 }, -1 ),
		test.row ( string.findFirst, { "abcabc", "", 0 }, -1 ),
		test.row ( string.findFirst, { "abcabc", "bc", 9 }, -1 ),
		test.row ( string.lower, { "AbC\201" }, "abc\201" ),
		test.row ( string.upper, { "aBc" }, "ABC" ),
		test.row ( string.toNumber, { "0x1F" }, 31 ),
		test.row ( string.toNumber, { "12.5" }, 12.5 ),
		test.row ( string.toNumber, { "-2e3" }, -2000 ),
		test.row ( string.toNumber, { "0X1F" } ),
		test.row ( string.toNumber, { " 1" } ),
		test.row ( string.toNumber, { "1x" } ),
		test.row ( string.toNumber, { "" } ),
		-- past 32 bits the hexadecimal form saturates
		test.row ( string.toNumber, { "0xFFFFFFFF" }, 4294967295 ),
		test.row ( string.toNumber, { "0xFFFFFFFFF" }, 4294967295 ),
		test.row ( string.toNumber, { "0x100000000" }, 4294967295 ),
		test.row ( string.toNumber, { "0x10000000000000000" }, 4294967295 ),
		test.row ( string.getSubString, { "hello", -3, 2 }, "ll" ),
		test.row ( string.getSubString, { "hello", 1, 100 }, "ello" ),
		test.row ( string.getSubString, { "hello", 7, 2 }, "" ),
		test.row ( string.getSubString, { "hello", -9, 2 }, "he" ),
		test.row ( string.getSubString, { "hello", 1, 0 }, "" ),
		test.row ( string.crc32, { "" }, "00000000" ),
		test.row ( string.crc32, { "123456789" }, "0xcbf43926" ),
		test.row ( string.md5, { "abc" }, "900150983cd24fb0d6963f7d28e17f72" ),
		test.row ( string.sha1, { "abc" }, "a9993e364706816aba3e25717850c26c9cd0d89d" ),
		-- a digest word below 0x10000000 loses its leading zero
		test.row ( string.sha1, { "x3" }, "15da3daa68966ce0bc4d1103f0561573cd36b8a" ),
		test.row ( string.reverse, { "abc" }, "cba" ),
		test.row ( string.compare, { "abc", "abd" }, -1 ),
		test.row ( string.compare, { "abc", "ab" }, 1 ),
		test.row ( string.compare, { "ab", "abc" }, -1 ),
		test.row ( string.compare, { "", "" }, 0 ),
		test.row ( string.compare, { "\200", "a" }, 1 ),
		test.row ( string.encodeURL, { "a b&" }, "a+b%26" ),
		test.row ( string.decodeURL, { "a+b%20c" }, "a b c" ),
		test.row ( string.encodeHTML, { "<a>" }, "&#60;a&#62;" ),
		test.row ( string.decodeHTML, { "&lt;a&gt;" }, "<a>" ),
		test.row ( string.format, { "%d-%s", 3, "x" }, "3-x" ),
		test.row ( string.len, { "abc" }, 3 ),
		test.row ( string.sub, { "hello", 2, 3 }, "el" ),
		test.row ( string.char, { 104, 105 }, "hi" ),
		test.row ( string.rep, { "ab", 3 }, "ababab" ),
		test.row ( string.byte, { "A" }, 65 ),
		test.row ( string.find, { "hello", "l+" }, 3, 4 ),
		test.row ( string.gsub, { "hello", "l", "L" }, "heLLo", 2 ),
	}
	test.run ( rows )
	local words = ""
	for w in string.gfind ( "one two", "%a+" ) do words = words .. "[" .. w .. "]" end
	test.eq ( words, "[one][two]", "gfind" )
	test.eq ( type ( string.dump ( function ( ) end ) ), "string", "dump" )
	test.eq ( string.getLength ( string.sha1 ( "x3" ) ), 39, "sha1 of x3 has 39 digits" )
	-- a long text comes back whole
	local long = string.rep ( "ab", 2500 ) .. "z"
	local back = string.reverse ( long )
	test.eq ( string.getLength ( back ), 5001, "5001 bytes reversed" )
	test.eq ( string.getSubString ( back, 0, 3 ), "zba", "reversed start" )
	test.eq ( string.getSubString ( back, 4998, 3 ), "aba", "reversed end" )
	-- explode appends the pieces that are not empty
	local t = this.tList ( )
	table.add ( t, 1 )
	table.add ( t, 2 )
	test.eq ( string.explode ( "a;;b;", t, ";" ), true, "explode" )
	test.run ( { test.row ( table.getRangeAt, { t, 0, 10 }, 1, 2, "a", "b" ) } )
	test.eq ( string.explode ( "abc", t, ";" ), false, "no delimiter" )
	test.eq ( string.explode ( ";;", t, ";" ), true, "only delimiters" )
	test.eq ( string.explode ( "x--y", t, "--" ), true, "a longer delimiter" )
	test.eq ( string.explode ( "abc", t, "" ), false, "empty delimiter" )
	test.run ( { test.row ( table.getRangeAt, { t, 0, 10 }, 1, 2, "a", "b", "x", "y" ) } )
	test.done ( )
end
