function Tester.onMany ( ... )
	local values = { ... }
	test.eq ( #values, 254 )
	test.eq ( values[254], 254 )
	test.done ( )
end
