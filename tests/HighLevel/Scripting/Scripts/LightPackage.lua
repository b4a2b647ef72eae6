function Tester.onInit ( )
	-- Object 1 is a point light, dynamic and active, white; object 2 is no light; object 3 is a light
	-- whose stored kind is 7.
	local o = test.object ( 1 )
	local bare = test.object ( 2 )
	local odd = test.object ( 3 )
	local rows = {
		test.row ( light.getType, { o }, light.kTypePoint ),
		test.row ( light.getType, { odd }, 7 ),
		test.row ( light.isDynamic, { o }, true ),
		test.row ( light.isActive, { o }, true ),
		test.row ( light.getColor, { o }, 1, 1, 1 ),
		-- Not a light: nil for the kind, false for the switches, black.
		test.row ( light.getType, { bare }, nil ),
		test.row ( light.isDynamic, { bare }, false ),
		test.row ( light.isActive, { bare }, false ),
		test.row ( light.getColor, { bare }, 0, 0, 0 ),
		test.row ( light.getType, { test.handle ( 9999 ) }, nil ),
		test.row ( light.setActive, { bare, true } ),
		test.row ( light.setColor, { bare, 1, 0, 0 } ),
		-- Bytes: 0.5 is 127, 2 is 255.
		test.row ( light.setColor, { o, 1, 0.5, 2 } ),
		test.row ( light.getColor, { o }, 1, test.approx ( 127 / 255, 1e-6 ), 1 ),
		test.row ( light.setActive, { o, false } ),
		test.row ( light.isActive, { o }, false ),
		test.row ( light.setActive, { o, 0 } ),
		test.row ( light.isActive, { o }, true ),
	}
	test.run ( rows )
	test.eq ( light.kTypeDirectional, 2 )
	test.done ( )
end
