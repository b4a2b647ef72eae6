function Tester.second_onEnter ( )
	ai.set ( "nStep", 1 )
	ai.postStateChange ( 0, "third" )
	test.done ( )
end
