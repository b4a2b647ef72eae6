function Tester.third_onEnter ( )
	test.eq ( ai.set ( "nStep" ), 1 )
	test.done ( )
end
