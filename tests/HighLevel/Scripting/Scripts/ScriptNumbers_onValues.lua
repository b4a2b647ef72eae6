function Tester.onValues ( a, b, z )
	-- Event arguments reach the handler from the engine's floats as the numbers that were sent.
	test.ok ( a == 0.1 and tostring ( a ) == "0.1", "the first argument is " .. tostring ( a ) )
	test.ok ( b == 0.33333334, "the second argument is " .. tostring ( b ) )
	test.ok ( z == 0 and 1 / z < 0, "the third argument is " .. tostring ( z ) )
	test.done ( )
end
