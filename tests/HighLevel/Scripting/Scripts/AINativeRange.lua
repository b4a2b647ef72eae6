function Tester.onInit ( )
	local t = ai.set ( "tList" )
	ranging.fill ( t )
	ranging.check ( ranging.read ( t ) )
	local rows = {
		-- 40 answered, the 32 of the results array given.
		test.row ( ranging.many, { }, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
			21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32 ),
	}
	test.run ( rows )
	test.done ( )
end
